#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Bytes.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

enum class SeekOrigin { Begin, Current, End };

/// Bytes that a callee fills. Script code sees other bytes as strings, which cannot be changed.
struct ByteBuffer {
    Bytes bytes;

    /// Overwrites from `offset` on; raises `OutOfRangeError` when `data` does not fit.
    void Write(int offset, std::string_view data);

    static void Describe(TypeBuilder<ByteBuffer>& type);
};

/// A stream over a buffer that grows as it is written. Script classes may derive from it. One thread at a time.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes) : m_bytes(std::move(bytes)) {}
    virtual ~MemoryStream() = default;

    virtual bool CanRead() { return true; }
    virtual bool CanSeek() { return true; }
    virtual bool CanWrite() { return true; }
    virtual std::int64_t Length() { return std::ssize(m_bytes); }
    virtual std::int64_t Position() { return m_position; }
    /// It may lie past the end; a write there fills the gap with zeros.
    virtual void set_Position(std::int64_t position);

    virtual void Flush() {}
    /// Reads at most `count` bytes to `offset` in `buffer`, and says how many; 0 at the end.
    virtual int Read(const std::shared_ptr<ByteBuffer>& buffer, int offset, int count);
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    virtual void SetLength(std::int64_t length);
    virtual void Write(const Bytes& buffer, int offset, int count);

    /// The stream's own buffer, wherever the position is.
    const Bytes& ToArray() const { return m_bytes; }

    static void Describe(TypeBuilder<MemoryStream>& type);

private:
    Bytes m_bytes;
    std::int64_t m_position = 0;
};

}  // namespace Zarn::Platform
