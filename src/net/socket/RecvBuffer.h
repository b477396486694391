#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Shell.h"

namespace Zarn::MNet {

/// The stream has announced a length that no frame has, so its frames cannot be told apart any more.
ZARN_DECLARE_ERROR(FramingError, FormatError);

/// Cuts a byte stream into frames: a head that starts with the body's length (32 bits, little-endian), then the body.
/// One thread at a time.
class RecvBuffer {
public:
    /// Takes one whole frame, head included. The bytes are valid during the call.
    using CallBackRecvOver = Callback<void(std::string_view addData)>;
    static constexpr std::size_t kLengthBytes = 4;
    static constexpr std::size_t kLargestBody = 64 << 20;

    explicit RecvBuffer(int headLenth);

    /// Not while bytes are fed.
    void SetRecvOverCallback(CallBackRecvOver call) { m_pRecvDataOverCallBack = std::move(call); }
    /// Delivers every frame that these bytes complete, in order. Raises `FramingError`.
    void RecvByte(std::string_view recvData);
    /// Forgets a partial frame.
    void Reset() { m_partial = {}; }

private:
    /// The whole frame's size once `start` holds its head; until then, the head's.
    std::size_t SizeNeeded(std::string_view start) const;
    void Deliver(std::string_view frame) const;

    std::size_t m_pHeadLenth;
    std::string m_partial;
    CallBackRecvOver m_pRecvDataOverCallBack;
};

}  // namespace Zarn::MNet
