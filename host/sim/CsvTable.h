#pragma once

#include <optional>
#include <string>
#include <vector>

// A CSV file as the simulator writes it: a header row naming the columns, then rows of fields;
// a field in double quotes may hold commas and doubled quotes.
class CsvTable {
public:
    // Reads text; nullopt (and error set to one line) when a row is cut short or has a field
    // count unlike the header's.
    static std::optional<CsvTable> parse(const std::string& text, std::string& error);

    const std::vector<std::string>& header() const { return _header; }
    size_t rows() const { return _rows.size(); }
    // The field of a row in the named column; "" for a column the header lacks.
    const std::string& at(size_t row, const std::string& column) const;

private:
    std::vector<std::string> _header;
    std::vector<std::vector<std::string>> _rows;
};
