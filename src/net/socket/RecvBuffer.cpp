#include "net/socket/RecvBuffer.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/text/Format.h"

namespace Zarn::MNet {

RecvBuffer::RecvBuffer(int headLenth) : m_pHeadLenth(headLenth) {
    if (headLenth < static_cast<int>(kLengthBytes)) throw OutOfRangeError("A frame's head holds at least its length.");
}

void RecvBuffer::RecvByte(std::string_view recvData) {
    while (!recvData.empty()) {
        // A frame that lies whole in this read, as most do, is not copied.
        if (const std::size_t size = m_partial.empty() ? SizeNeeded(recvData) : recvData.npos;
            size <= recvData.size()) {
            Deliver(recvData.substr(0, size));
            recvData.remove_prefix(size);
            continue;
        }

        const std::size_t taken = std::min(SizeNeeded(m_partial) - m_partial.size(), recvData.size());
        m_partial.append(recvData.substr(0, taken));
        recvData.remove_prefix(taken);
        if (m_partial.size() == SizeNeeded(m_partial)) Deliver(std::exchange(m_partial, {}));
    }
}

std::size_t RecvBuffer::SizeNeeded(std::string_view start) const {
    if (start.size() < m_pHeadLenth) return m_pHeadLenth;
    std::uint32_t length = 0;
    for (std::size_t at = kLengthBytes; at-- > 0;) length = length << 8 | start[at];
    if (length > kLargestBody)
        throw FramingError(Format("A frame announces a body of {0} bytes.", static_cast<std::int32_t>(length)));
    return m_pHeadLenth + length;
}

void RecvBuffer::Deliver(std::string_view frame) const {
    // Nothing replaces the callback while bytes are fed, so it needs no holding; that would cost each frame two atomic
    // operations.
    if (m_pRecvDataOverCallBack) CallBackRecvOver::CallHeld(m_pRecvDataOverCallBack, frame);
}

}  // namespace Zarn::MNet
