/*
 * Reads CSV text into a header and rows in a single pass. readRecord cuts off one record and moves
 * the position on, and parse keeps the first as the header and holds the later ones to its width.
 * That check is what lets at use a header index on any row.
 */
#include "CsvTable.h"

#include <algorithm>

namespace {

// One record from text at pos (moved past it); false when a quoted field does not end.
bool readRecord(const std::string& text, size_t& pos, std::vector<std::string>& fields) {
    // One empty field from the start keeps back() valid, and makes a blank line a record of one
    // empty field.
    fields.assign(1, "");
    bool quoted = false;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (quoted) {
            if (c != '"') {
                // A doubled quote stands for one: "a""b" in the text gives a"b.
                fields.back() += c;
            } else if (pos < text.size() && text[pos] == '"') {
                fields.back() += '"';
                ++pos;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            return true;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    // The last record may end without a newline, but not inside quotes.
    return !quoted;
}

} // namespace

std::optional<CsvTable> CsvTable::parse(const std::string& text, std::string& error) {
    CsvTable table;
    size_t pos = 0;
    std::vector<std::string> fields;
    // Counts records, not text lines, since a quoted field may span several.
    for (size_t line = 1; pos < text.size(); ++line) {
        if (!readRecord(text, pos, fields)) {
            error = "row " + std::to_string(line) + " ends inside a quoted field";
            return std::nullopt;
        }
        if (table._header.empty()) {
            table._header = fields;
            continue;
        }
        if (fields.size() != table._header.size()) {
            error = "row " + std::to_string(line) + " has " + std::to_string(fields.size()) +
                    " fields, the header " + std::to_string(table._header.size());
            return std::nullopt;
        }
        table._rows.push_back(fields);
    }
    if (table._header.empty()) {
        error = "it is empty";
        return std::nullopt;
    }
    return table;
}

const std::string& CsvTable::at(size_t row, const std::string& column) const {
    static const std::string none;
    const auto it = std::find(_header.begin(), _header.end(), column);
    // The row must be below rows(), as it is not checked; of two columns with the same name the
    // first is used.
    return it == _header.end() ? none : _rows[row][size_t(it - _header.begin())];
}
