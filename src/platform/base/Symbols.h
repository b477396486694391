#pragma once

#include <string>
#include <typeinfo>

namespace Zarn::Platform {

/// A class's full name with points between its namespaces, such as "Zarn.TimerMgr".
std::string ClassName(const std::type_info& type);

/// The calling thread's native stack, one function per line, innermost first.
std::string CaptureStackTrace();

}  // namespace Zarn::Platform
