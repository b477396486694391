#pragma once

namespace Zarn::Platform {

/// A graphics context that needs no window and no display server. It is current while it exists.
class HeadlessContext {
public:
    HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;
    ~HeadlessContext();

private:
    void* m_context = nullptr;
};

}  // namespace Zarn::Platform
