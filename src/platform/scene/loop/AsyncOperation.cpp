#include "platform/scene/loop/AsyncOperation.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void AsyncOperation::WhenDone(Listener listener) {
    m_listeners.push_back(std::move(listener));
    if (m_isDone) Complete();
}

void AsyncOperation::Complete() {
    const std::shared_ptr<AsyncOperation> self = shared_from_this();
    m_isDone = true;
    for (const Listener& listener : std::exchange(m_listeners, {})) {
        if (listener) Guarded([&] { listener(self); }, LogKind::Exception);
    }
}

void AsyncOperation::Describe(TypeBuilder<AsyncOperation>& type) {
    type.Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress)
        .Method("WhenDone", &AsyncOperation::WhenDone);
}

}  // namespace Zarn::Platform
