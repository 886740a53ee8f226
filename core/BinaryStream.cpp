/*
 * Writes and reads a compact byte format with little-endian numbers, one-byte flags and
 * length-prefixed strings. Values carry no type tags, so a reader must ask for them in the order
 * they were written. A failed read returns false and leaves the position where it was.
 */
#include "core/BinaryStream.hpp"

#include <bit>

namespace Dreadkin {

namespace {

template <class Unsigned>
void AppendLittleEndian(std::string& out, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i))));
}

// The caller must have checked that enough bytes remain. Going through uint8_t keeps a byte of
// 0x80 or more from being sign-extended into the higher bits.
template <class Unsigned>
Unsigned ReadLittleEndian(std::string_view bytes, std::size_t at) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

void BinaryWriter::WriteInt32(std::int32_t value) {
    AppendLittleEndian(bytes_, static_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteBool(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void BinaryWriter::WriteDouble(double value) {
    AppendLittleEndian(bytes_, std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The length goes out seven bits at a time, lowest first, with the top bit marking that more
    // follow: 300 becomes 0xAC 0x02.
    while (length >= 0x80) {
        bytes_.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<char>(length));
    bytes_.append(text);
}

bool BinaryReader::ReadInt32(std::int32_t& value) {
    if (remaining() < 4) return false;
    value = static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>(bytes_, position_));
    position_ += 4;
    return true;
}

bool BinaryReader::ReadBool(bool& value) {
    if (remaining() < 1) return false;
    value = bytes_[position_] != 0;
    position_ += 1;
    return true;
}

bool BinaryReader::ReadDouble(double& value) {
    if (remaining() < 8) return false;
    value = std::bit_cast<double>(ReadLittleEndian<std::uint64_t>(bytes_, position_));
    position_ += 8;
    return true;
}

bool BinaryReader::ReadString(std::string& text) {
    std::uint64_t length = 0;
    // Works on a copy of the position, so a bad prefix or a short text consumes nothing.
    std::size_t at = position_;
    for (int shift = 0;; shift += 7) {
        if (shift > 28 || at >= bytes_.size()) return false;  // a prefix of more than five bytes
        const auto byte = static_cast<std::uint8_t>(bytes_[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    // Comparing with the bytes left, rather than adding length to at, cannot overflow.
    if (length > bytes_.size() - at) return false;
    text.assign(bytes_.substr(at, static_cast<std::size_t>(length)));
    position_ = at + static_cast<std::size_t>(length);
    return true;
}

}  // namespace Dreadkin
