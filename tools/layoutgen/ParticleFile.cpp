/*
 * Checks a JSON object of emitter settings and turns it into an XML property list. validate goes
 * through the members once to judge keys and values, then tests the settings that must be present
 * or lie in a range, and collects the problems instead of stopping at the first. toPropertyList
 * does no checking of its own and reads whatever is not a string as a number, so it relies on
 * settings for which validate returned an empty list.
 */
#include "ParticleFile.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace {

// Apart from textureFileName, which validate handles by itself, a key outside this set is an
// error, so a misspelt setting gets reported.
const std::set<std::string> kNumberKeys = {
    "emitterType",
    "maxParticles",
    "duration",
    "particleLifespan",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "sourcePositionx",
    "sourcePositiony",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "blendFuncSource",
    "blendFuncDestination",
    "positionType",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "maxRadius",
    "maxRadiusVariance",
    "minRadius",
    "minRadiusVariance",
    "rotatePerSecond",
    "rotatePerSecondVariance",
};

// Appends to a separate string, so an ampersand written here is not escaped a second time. Quotes
// pass unchanged, which is enough because the result goes between tags and not into an attribute.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A value parsed as an int stays an integer. One written with a decimal point, even 1.0, becomes a
// real with six significant digits, so 0.1234567 is written as 0.123457.
std::string number(const rapidjson::Value& v) {
    if (v.IsInt()) return "<integer>" + std::to_string(v.GetInt()) + "</integer>";
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v.GetDouble());
    return "<real>" + std::string(text) + "</real>";
}

// The variance keys of the colours match too, so they are held to the same 0..1 range.
bool isColourChannel(const std::string& key) {
    return key.find("Color") != std::string::npos;
}

} // namespace

std::vector<std::string> ParticleFile::validate(const rapidjson::Value& settings) {
    std::vector<std::string> errors;
    if (!settings.IsObject()) return {"the settings are not a JSON object"};
    for (auto it = settings.MemberBegin(); it != settings.MemberEnd(); ++it) {
        std::string key = it->name.GetString();
        // The branches form one chain: a member gives at most one error here, and a colour's range
        // is read only once its value is known to be a number.
        if (key == "textureFileName") {
            if (!it->value.IsString() || !it->value.GetStringLength())
                errors.push_back("\"textureFileName\" must be a non-empty string");
        } else if (!kNumberKeys.count(key)) {
            errors.push_back("unknown key \"" + key + "\"");
        } else if (!it->value.IsNumber()) {
            errors.push_back("\"" + key + "\" must be a number");
        } else if (isColourChannel(key) && (it->value.GetDouble() < 0 || it->value.GetDouble() > 1)) {
            errors.push_back("\"" + key + "\" must be 0..1");
        }
    }
    // A missing or non-numeric setting reads as 0. Leaving out maxParticles, particleLifespan or
    // duration therefore fails the tests below, while a missing emitterType passes as 0.
    auto get = [&](const char* key) {
        return settings.HasMember(key) && settings[key].IsNumber() ? settings[key].GetDouble() : 0.0;
    };
    if (!settings.HasMember("textureFileName")) errors.push_back("needs \"textureFileName\"");
    if (get("maxParticles") < 1) errors.push_back("\"maxParticles\" must be at least 1");
    if (get("particleLifespan") <= 0) errors.push_back("\"particleLifespan\" must be above 0");
    double type = get("emitterType");
    if (type != 0 && type != 1) errors.push_back("\"emitterType\" must be 0 or 1");
    double duration = get("duration");
    if (duration != -1 && duration <= 0) errors.push_back("\"duration\" must be above 0, or -1 for ever");
    return errors;
}

std::string ParticleFile::toPropertyList(const rapidjson::Value& settings) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (auto it = settings.MemberBegin(); it != settings.MemberEnd(); ++it) {
        // A property list dictionary pairs keys and values by position, so the value element has
        // to follow its key directly.
        out += "    <key>" + escapeXml(it->name.GetString()) + "</key>";
        out += it->value.IsString() ? "<string>" + escapeXml(it->value.GetString()) + "</string>"
                                    : number(it->value);
        out += "\n";
    }
    return out + "</dict>\n</plist>\n";
}
