#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Dreadkin {

// Little-endian binary writer: 32-bit integers, one-byte bools, IEEE doubles and texts with a
// 7-bit variable-length byte count, the layout of the save file.
class BinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteBool(bool value);
    void WriteDouble(double value);
    void WriteString(std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads what BinaryWriter writes. Every read answers false, and reads nothing, when the bytes left
// do not hold the value; a text's length prefix may take at most five bytes.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}
    bool ReadInt32(std::int32_t& value);
    bool ReadBool(bool& value);  // any non-zero byte reads as true
    bool ReadDouble(double& value);
    bool ReadString(std::string& text);
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace Dreadkin
