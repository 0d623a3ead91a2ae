#pragma once

// The music and sound-effect files by number: music n and sound n everywhere in the game are
// these entries. The numbers are stable; add new files at the end.
inline constexpr int kMusicCount = 2;
inline constexpr int kSoundCount = 47;

extern const char* gszMusicFilenames[kMusicCount];
extern const char* gszSoundFilenames[kSoundCount];
