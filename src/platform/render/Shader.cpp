/*
 * Keeps the registered shaders for the whole process and looks them up by name, one after the
 * other.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <deque>

#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

// A deque, because adding at its end leaves the pointers that `Find` has handed out valid.
std::deque<Shader> s_shaders;

}  // namespace

void Shader::Register(Shader shader) {
    if (Find(shader.name)) throw InvalidOperationError("There is a shader named " + shader.name + " already.");
    s_shaders.push_back(std::move(shader));
}

const Shader* Shader::Find(std::string_view name) {
    const auto found = std::ranges::find(s_shaders, name, &Shader::name);
    return found == s_shaders.end() ? nullptr : &*found;
}

}  // namespace Zarn::Platform
