#pragma once

namespace Zarn::Platform {

/// The interfaces and classes that script classes may implement. The generic ones describe themselves.
void RegisterInterfaceTypes();

}  // namespace Zarn::Platform
