/*
 * Packs an entry's fields into the fixed 1036-byte record and back, and converts between stored
 * fields and column texts. Integers go through read_int32 and write_int32, and texts through
 * put_text and get_text at the offsets the header names. record_as_written checks raw bytes before
 * they are decoded. rounded_value and whole_number turn number texts into integers for
 * fill_record, and entry_of writes them back as " n".
 */
#include "record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/files/text.h"

namespace todo {

namespace {

void put_text(unsigned char* field, const std::string& text) {
    // Cut to 254 bytes so the zero byte always fits inside the 255-byte field; bytes after it keep
    // what they held.
    const std::size_t length = std::min(text.size(), TEXT_FIELD - 1);
    std::memcpy(field, text.data(), length);
    field[length] = 0;
}

std::string get_text(const unsigned char* field) {
    // The search stops before the field's last byte, so a field with no zero byte gives at most
    // 254 characters.
    const auto* end = std::find(field, field + TEXT_FIELD - 1, 0);
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field));
}

}  // namespace

std::int32_t read_int32(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

// The file keeps numbers least significant byte first: on a machine that does too (every one the
// office runs), a number is one copy, not a loop over its bytes (three of them to each record).
constexpr bool NATIVE_ORDER_IS_THE_FILES = std::endian::native == std::endian::little;

void write_int32(unsigned char* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    if constexpr (NATIVE_ORDER_IS_THE_FILES) {
        std::memcpy(bytes, &bits, sizeof bits);
    } else {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

std::uint64_t read_uint64(const unsigned char* bytes) {
    std::uint64_t value = 0;
    if constexpr (NATIVE_ORDER_IS_THE_FILES) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        // Walks from the top byte down, shifting each earlier one up, so bytes[0] ends in the
        // lowest eight bits.
        for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    }
    return value;
}

void write_uint64(unsigned char* bytes, std::uint64_t value) {
    if constexpr (NATIVE_ORDER_IS_THE_FILES) {
        std::memcpy(bytes, &value, sizeof value);
    } else {
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void encode_record(const EntryRecord& record, RecordBuffer& buffer) {
    encode_record(record, buffer.data());
}

void encode_record(const EntryRecord& record, unsigned char* bytes) {
    put_text(bytes + TIME_AT, record.time);
    write_int32(bytes + STATUS_AT, record.status);
    write_int32(bytes + PRIORITY_AT, record.priority);
    write_int32(bytes + COUNT_AT, record.count);
    put_text(bytes + DATE_AT, record.date);
    put_text(bytes + CREATED_AT, record.created);
    put_text(bytes + TEXT_AT, record.text);
}

EntryRecord decode_record(const RecordBuffer& buffer) {
    return decode_record(buffer.data());
}

EntryRecord decode_record(const unsigned char* bytes) {
    EntryRecord record;
    record.time = get_text(bytes + TIME_AT);
    record.status = read_int32(bytes + STATUS_AT);
    record.priority = read_int32(bytes + PRIORITY_AT);
    record.count = read_int32(bytes + COUNT_AT);
    record.date = get_text(bytes + DATE_AT);
    record.created = get_text(bytes + CREATED_AT);
    record.text = get_text(bytes + TEXT_AT);
    return record;
}

namespace {

bool text_field_as_written(const unsigned char* field) {
    for (std::size_t i = 0; i < TEXT_FIELD; ++i) {
        const unsigned char byte = field[i];
        if (byte == 0) return true;
        // A tab is the only control byte allowed before the zero, and DEL (0x7F) is refused as
        // well.
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
    }
    return false;  // no zero byte: a text of 255 characters, which no field holds
}

}  // namespace

bool record_as_written(const unsigned char* record) {
    const std::int32_t status = read_int32(record + STATUS_AT);
    // Statuses run 0 to 6, as the status texts " 0" to " 6" store; any other value marks bytes the
    // program did not write.
    if (status < 0 || status > 6) return false;
    for (std::size_t at : {TIME_AT, DATE_AT, CREATED_AT, TEXT_AT})
        if (!text_field_as_written(record + at)) return false;
    return true;
}

namespace {

// The number texts the columns hold are nearly always a space and a whole number (" 12"): read
// those at once, the way text_number reads them, and leave anything else to it. A long list is
// converted on every save.
std::string whole_number_text(std::int32_t value) {
    return " " + std::to_string(value);  // as number_text writes a whole number
}

}  // namespace

bool whole_number(const std::string& text, std::int64_t& value) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && (*at == ' ' || *at == '\t')) ++at;
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    // Nine digits at most keep the value below 10^9, inside 32 bits, so the cast in rounded_value
    // cannot overflow. Longer texts, and trailing blanks (which fail the digit test), go to the
    // general reader.
    if (at == end || end - at > 9) return false;
    value = 0;
    for (; at != end; ++at) {
        if (*at < '0' || *at > '9') return false;
        value = value * 10 + (*at - '0');
    }
    if (negative) value = -value;
    return true;
}

std::int32_t rounded_value(const std::string& number_text) {
    std::int64_t whole = 0;
    // The common case: " 12" is read here as 12 with no floating-point work.
    if (whole_number(number_text, whole)) return static_cast<std::int32_t>(whole);
    const double value = std::round(common::text_number(number_text));
    // Written as a negated comparison so that a NaN from text_number also lands on the minimum.
    if (!(value >= std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

EntryRecord record_of(const Entry& entry) {
    EntryRecord record;
    fill_record(entry, record);
    return record;
}

void fill_record(const Entry& entry, EntryRecord& record) {
    record.time = entry.time;
    const std::int32_t status = rounded_value(entry.status);
    // Only a status that reads exactly 1 becomes 2: " 1.4" rounds to 1 but its value is 1.4, so it
    // stays 1.
    record.status = status == 1 && common::text_number(entry.status) == 1.0 ? 2 : status;
    record.priority = rounded_value(entry.priority);
    record.date = entry.date;
    record.created = entry.created;
    record.text = entry.text;
    // Cleared so that a record reused from the previous entry carries no count.
    record.count = 0;
}

Entry entry_of(const EntryRecord& record) {
    Entry entry;
    entry.text = record.text;
    // Stored integers come back as a space and digits: 3 as " 3" and -2 as " -2".
    entry.priority = whole_number_text(record.priority);
    entry.created = record.created;
    entry.date = record.date;
    entry.time = record.time;
    entry.status = whole_number_text(record.status);
    return entry;
}

}  // namespace todo
