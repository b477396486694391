#pragma once

#include "core/Shell.h"

namespace Zarn {

/// The JSON mapper's converters for types, floats and vectors. They hold for every later conversion. Any thread.
class JsonMapperRegiter {
public:
    static void Register();

    /// A type travels as its full name; a name that means no type reads as none.
    static void RegiterType();
    /// A float is written with all the digits of the double that it widens to.
    static void RegisterFloat();
    static void RegisterVector3();
    static void RegisterVector2();
};

}  // namespace Zarn
