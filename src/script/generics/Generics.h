#pragma once

// The generic types as script code makes them, with the type arguments first: `ILDictionary(Int32, String)`.
//
// Where the shell mentions that very instantiation, script code gets it, and can pass it on. For every other there is
// one class over boxed values, which converts what it is given and hands out the right defaults.

namespace Zarn {

void RegisterGenericTypes();

void RegisterGenericCollections();
void RegisterGenericTuples();
void RegisterGenericPools();

}  // namespace Zarn
