#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Zarn::Platform {

/// A class's full name with points between its namespaces, such as "Zarn.TimerMgr".
std::string ClassName(const std::type_info& type);

/// The functions of this program on the calling thread's native stack, innermost first, by their `ReadableName`, one
/// for a run of calls of the same name. Those without a name that the program exports, those of the shared libraries
/// and those of the standard library are left out: no path of the machine that built it appears.
std::vector<std::string> CaptureStackFrames();

/// A demangled function name as a reader wants it: qualified, without return type, template arguments, parameters or
/// qualifiers, such as "Zarn::ResourceMgr::LoadAsset".
std::string ReadableName(std::string_view demangled);

}  // namespace Zarn::Platform
