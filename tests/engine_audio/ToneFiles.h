#pragma once

#include <string>

// Real encoded sound files for the player tests: a sine tone of the given length, mono, 44.1 kHz.
bool writeOggTone(const std::string& path, float seconds, float frequency = 440.0f);
bool writeMp3Tone(const std::string& path, float seconds, float frequency = 440.0f);
