#include "platform/scene/loop/DelayedCalls.h"

#include "platform/base/Log.h"
#include "platform/reflect/Value.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

void DelayedCalls::Add(Component& receiver, std::string method, float seconds) {
    m_calls.push_back({&receiver, std::move(method), Time::time() + seconds});
}

void DelayedCalls::Cancel(const Component& receiver, std::string_view method) {
    for (Call& call : m_calls) {
        if (call.receiver == &receiver && (method.empty() || call.method == method)) call.receiver = nullptr;
    }
}

void DelayedCalls::CallDue() {
    for (std::size_t index = 0, count = m_calls.size(); index < count; ++index) {
        if (!m_calls[index].receiver || m_calls[index].time > Time::time() + Time::kSlack) continue;
        const Call call = std::exchange(m_calls[index], {});
        Guarded([&] { Value(call.receiver).Call(call.method); }, LogKind::Exception);
    }
    std::erase_if(m_calls, [](const Call& call) { return !call.receiver; });
}

}  // namespace Zarn::Platform
