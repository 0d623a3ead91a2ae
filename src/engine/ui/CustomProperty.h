#pragma once

#include <string>

namespace engine {

// The free text a layout file can attach to a node ("customProperty"); mixed into every node
// class the layout reader makes, so code can read it back without a side table.
class CustomProperty {
public:
    void setCustomProperty(const std::string& text) { _customProperty = text; }
    const std::string& getCustomProperty() const { return _customProperty; }

protected:
    ~CustomProperty() = default;

private:
    std::string _customProperty;
};

} // namespace engine
