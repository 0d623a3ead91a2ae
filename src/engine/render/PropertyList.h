#pragma once

#include <string>
#include <vector>

namespace engine {

// One value of an XML property list, the container format of sprite sheets and particle files.
// Dictionaries keep their keys in file order; lookups are linear, which is fine for the few dozen
// keys a dictionary of ours holds.
class PropertyList {
public:
    enum class Type { None, String, Number, Bool, Dict, Array };

    // Parses a whole document; on failure returns false and sets error to a one-line reason.
    bool parse(const std::string& xml, std::string& error);

    Type getType() const { return _type; }
    bool isDict() const { return _type == Type::Dict; }

    // Dictionary member, or a shared None value when absent (so lookups chain safely).
    const PropertyList& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    const std::vector<std::string>& keys() const { return _keys; }
    // Dictionary values in key order, or array items.
    const std::vector<PropertyList>& items() const { return _items; }

    // Numbers and booleans convert to each other; strings convert to numbers when they hold one.
    double asNumber(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    const std::string& asString() const { return _text; }

private:
    friend class PropertyListReader;

    Type _type = Type::None;
    std::string _text;
    double _number = 0.0;
    std::vector<std::string> _keys;
    std::vector<PropertyList> _items;
};

} // namespace engine
