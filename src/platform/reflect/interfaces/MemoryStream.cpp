/*
 * Keeps a byte stream in memory, with one position that reads, writes and seeks share, and buffers
 * of fixed size that a read fills. Sizes and positions pass through `CheckSize`, and pairs of
 * offset and count through `CheckRange`, before anything is changed. `m_position` therefore stays
 * between 0 and `kMostBytes`, though it may exceed the length.
 */
#include "platform/reflect/interfaces/MemoryStream.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

constexpr std::size_t kMostBytes = std::size_t{1} << 28;

// The limit itself is allowed, hence the 1 added to an exclusive bound.
std::int64_t CheckSize(std::int64_t size) {
    return static_cast<std::int64_t>(CheckIndex(size, kMostBytes + 1));
}

// Subtracts rather than adding `offset` to `count`, so no sum can overflow. With 10 bytes and
// offset 4, a count of 0 to 6 passes; offset 10 passes with count 0.
void CheckRange(const Bytes& bytes, int offset, std::int64_t count) {
    CheckIndex(count, bytes.size() - CheckIndex(offset, bytes.size() + 1) + 1);
}

}  // namespace

void ByteBuffer::Write(int offset, std::string_view data) {
    CheckRange(bytes, offset, std::ssize(data));
    std::ranges::copy(data, bytes.begin() + offset);
}

void ByteBuffer::Describe(TypeBuilder<ByteBuffer>& type) {
    type.Threads(ThreadUse::WhileUnshared)
        .Factory([](int size) { return std::make_shared<ByteBuffer>(Bytes(CheckSize(size))); })
        .Property("Count", [](const ByteBuffer& self) { return static_cast<int>(self.bytes.size()); })
        .Method("get_Item",
                [](const ByteBuffer& self, int at) { return self.bytes[CheckIndex(at, self.bytes.size())]; })
        .Method("set_Item", [](ByteBuffer& self, int at,
                               std::uint8_t byte) { self.bytes[CheckIndex(at, self.bytes.size())] = byte; })
        .Method("Write", &ByteBuffer::Write)
        .Method("ToString", [](const ByteBuffer& self) { return self.bytes; });
}

void MemoryStream::set_Position(std::int64_t position) {
    m_position = CheckSize(position);
}

int MemoryStream::Read(const std::shared_ptr<ByteBuffer>& buffer, int offset, int count) {
    if (!buffer) throw ArgumentNullError("There is no buffer to read into.");
    CheckRange(buffer->bytes, offset, count);
    // With 10 bytes and position 7, a count of 5 takes 3. At position 12 the difference is -2,
    // which becomes 0, and the copy is skipped as its start would lie outside the buffer.
    // `CheckRange` has to come first, since `clamp` needs a count that is not negative.
    const auto taken = std::clamp<std::int64_t>(std::ssize(m_bytes) - m_position, 0, count);
    if (taken > 0) std::copy_n(m_bytes.begin() + m_position, taken, buffer->bytes.begin() + offset);
    m_position += taken;
    return static_cast<int>(taken);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::int64_t from = origin == SeekOrigin::Begin ? 0
                              : origin == SeekOrigin::End ? std::ssize(m_bytes)
                                                          : m_position;
    // Capping `offset` keeps the sum from overflowing, and a capped one is still refused because
    // `from` is at least 0. From the end of 10 bytes, -3 gives 7.
    return m_position = CheckSize(from + std::min<std::int64_t>(offset, kMostBytes + 1));
}

void MemoryStream::SetLength(std::int64_t length) {
    m_bytes.resize(CheckSize(length));
    // Shortening 10 bytes to 5 moves position 8 back to 5; lengthening leaves it alone.
    m_position = std::min(m_position, length);
}

void MemoryStream::Write(const Bytes& buffer, int offset, int count) {
    CheckRange(buffer, offset, count);
    // Makes room before the copy and never shortens: 4 bytes, position 6 and count 3 give 9 bytes,
    // of which 4 and 5 are the zero gap.
    m_bytes.resize(std::max(std::ssize(m_bytes), CheckSize(m_position + count)));
    std::copy_n(buffer.begin() + offset, count, m_bytes.begin() + m_position);
    m_position += count;
}

void MemoryStream::Describe(TypeBuilder<MemoryStream>& type) {
    type.Threads(ThreadUse::WhileUnshared)
        .Constructor<Bytes>()
        .Property("CanRead", &MemoryStream::CanRead)
        .Property("CanSeek", &MemoryStream::CanSeek)
        .Property("CanWrite", &MemoryStream::CanWrite)
        .Property("Length", &MemoryStream::Length)
        .Property("Position", &MemoryStream::Position, &MemoryStream::set_Position)
        .Method("Flush", &MemoryStream::Flush)
        .Method("Read", &MemoryStream::Read)
        .Method("Seek", &MemoryStream::Seek)
        .Method("SetLength", &MemoryStream::SetLength)
        .Method("Write", &MemoryStream::Write)
        .Method("ToArray", &MemoryStream::ToArray);
}

}  // namespace Zarn::Platform
