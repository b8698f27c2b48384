/*
 * Renders two 16-second loops, one calm and one driving, from the same chord table and beat. Small
 * instrument functions each return a finished note through Tone, and Calm and Action mix those
 * notes into a buffer of the full loop length with AddWrapped. A note that runs past the end
 * therefore continues at the start, which is what closes the loop. Levels are set by Normalize
 * once the mix is complete.
 */
#include "tools/soundgen/Music.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr float kBeat = 0.5f;  // 120 beats per minute
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr float kLength = kBeat * kBeatsPerBar * kBars;  // 16 s

// Holds MIDI note numbers. The chords are voiced so that each upper note moves by at most two
// semitones to the next chord, also from the last back to the first.
struct Chord {
  int bass;
  int notes[3];
};
// A minor, F, C, G; two bars each.
constexpr Chord kChords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};

// Note 69 is 440 Hz and twelve steps double the frequency, so 57 gives 220 Hz.
float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// Two bars share a chord: bars 0 and 1 give entry 0, bars 6 and 7 entry 3, and bar 8 would start
// over.
const Chord& ChordAtBar(int bar) { return kChords[(bar / 2) % 4]; }

int At(float seconds) { return Samples(seconds); }

Buffer Tone(float seconds, const std::function<float(float)>& wave) {
  Buffer b(static_cast<std::size_t>(Samples(seconds)));
  // Calls wave once per sample in rising time. The drums and filtered voices rely on this, because
  // their lambdas carry phase, noise or filter state from one call to the next.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = wave(TimeOf(static_cast<int>(i)));
  return b;
}

// ---- calm ------------------------------------------------------------------

Buffer Pad(int midi, float seconds) {
  const float f = Hz(midi);
  return Tone(seconds, [=](float t) {
    // Calm asks for 4.8 s, so the level holds from 0.9 s to 3.6 s. When the next chord enters at
    // 4.0 s this one is at (4.8 - 4.0) / 1.2, about two thirds, and the two cross-fade.
    const float env = Envelope(t, 0.9f, 1.2f, seconds);
    // Two slightly detuned voices breathe against each other.
    return env * (std::sin(2.0f * kPi * f * t) + 0.6f * Triangle(f * 1.003f * t) + 0.2f * std::sin(4.0f * kPi * f * t));
  });
}

Buffer Bell(int midi, float seconds) {
  const float f = Hz(midi);
  return Tone(seconds, [=](float t) {
    // Decay alone leaves about a thousandth of the level at the end; the envelope's last 0.05 s
    // takes it to zero.
    return Decay(t, seconds) * Envelope(t, 0.004f, 0.05f, seconds) *
           (std::sin(2.0f * kPi * f * t) + 0.3f * std::sin(2.0f * kPi * 3.0f * f * t));
  });
}

Buffer SoftBass(int midi, float seconds) {
  const float f = Hz(midi);
  return Tone(seconds, [=](float t) { return Envelope(t, 0.03f, 0.3f, seconds) * std::sin(2.0f * kPi * f * t); });
}

Buffer Calm() {
  Buffer b(static_cast<std::size_t>(Samples(kLength)), 0.0f);
  const float bar = kBeat * kBeatsPerBar;
  for (int i = 0; i < kBars; i += 2) {
    const Chord& c = ChordAtBar(i);
    // Pads ring a little into the next chord; the ring wraps to the start.
    for (int n : c.notes) AddWrapped(b, Pad(n, 2.0f * bar + 0.8f), At(bar * static_cast<float>(i)), 0.25f);
  }
  // An arpeggio of eighth notes an octave up, the pattern turning each bar.
  const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
  for (int i = 0; i < kBars; ++i) {
    const Chord& c = ChordAtBar(i);
    for (int e = 0; e < 8; ++e) {
      // Adding the bar number rotates the pattern: bar 0 starts 0, 1, 2, 1 and bar 1 starts 1, 2,
      // 1, 0. The last bell starts at 15.75 s and rings 0.65 s into the start of the loop.
      const int note = c.notes[pattern[(e + i) % 8]] + 12;
      AddWrapped(b, Bell(note, 0.9f), At(bar * static_cast<float>(i) + kBeat * 0.5f * static_cast<float>(e)), 0.18f);
    }
    AddWrapped(b, SoftBass(c.bass, bar * 0.9f), At(bar * static_cast<float>(i)), 0.5f);
  }
  Normalize(b, 0.6f);
  return b;
}

// ---- action ----------------------------------------------------------------

Buffer Kick() {
  float phase = 0.0f;
  return Tone(0.3f, [&](float t) {
    // Sums the falling frequency, 170 Hz down towards 50 Hz, into a phase in cycles. Multiplying
    // the current frequency by t instead would bend the sweep.
    phase += (50.0f + 120.0f * std::exp(-t * 35.0f)) / kRate;
    return std::sin(2.0f * kPi * phase) * Decay(t, 0.25f);
  });
}

Buffer Snare(std::uint32_t seed) {
  Noise noise(seed);
  BandPass body(1800.0f, 0.8f);
  return Tone(0.25f, [&](float t) {
    return 1.5f * body(noise.White()) * Decay(t, 0.15f) + 0.5f * std::sin(2.0f * kPi * 190.0f * t) * Decay(t, 0.06f);
  });
}

Buffer HiHat(std::uint32_t seed, float seconds) {
  Noise noise(seed);
  HighPass bright(7000.0f);
  return Tone(seconds, [&](float t) { return bright(noise.White()) * Decay(t, seconds); });
}

Buffer DriveBass(int midi, float seconds) {
  const float f = Hz(midi);
  LowPass warm(500.0f);
  return Tone(seconds, [&, f](float t) { return warm(Saw(f * t, 12)) * Envelope(t, 0.005f, 0.05f, seconds); });
}

Buffer Stab(const Chord& c, float seconds) {
  LowPass edge(2200.0f);
  return Tone(seconds, [&](float t) {
    float v = 0.0f;
    for (int n : c.notes) v += Saw(Hz(n + 12) * t, 8);
    return edge(v) * Envelope(t, 0.004f, 0.08f, seconds) * Decay(t, seconds * 2.0f);
  });
}

Buffer Action() {
  Buffer b(static_cast<std::size_t>(Samples(kLength)), 0.0f);
  const Buffer kick = Kick();
  for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
    const float t = kBeat * static_cast<float>(beat);
    AddWrapped(b, kick, At(t), 0.9f);
    // The snare falls on the second and fourth beat of a bar. A seed per hit varies the noise yet
    // gives the same file on each run.
    if (beat % 2 == 1) AddWrapped(b, Snare(static_cast<std::uint32_t>(500 + beat)), At(t), 0.6f);
    for (int half = 0; half < 2; ++half) {
      // The last off-beat of each bar gets the long hat, whose 0.25 s reach exactly to the next
      // beat.
      const bool open = half == 1 && beat % 4 == 3;
      AddWrapped(b, HiHat(static_cast<std::uint32_t>(900 + beat * 2 + half), open ? 0.25f : 0.06f),
                 At(t + 0.5f * kBeat * static_cast<float>(half)), 0.25f);
    }
  }
  const float bar = kBeat * kBeatsPerBar;
  for (int i = 0; i < kBars; ++i) {
    const Chord& c = ChordAtBar(i);
    for (int e = 0; e < 8; ++e) {
      // The octave jumps on the off-beats drive the line forward.
      const int note = c.bass + (e % 2 == 1 ? 12 : 0);
      AddWrapped(b, DriveBass(note, kBeat * 0.45f),
                 At(bar * static_cast<float>(i) + kBeat * 0.5f * static_cast<float>(e)), 0.45f);
    }
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      // Stabs sit between the beats: in bar 0 at 0.25, 0.75, 1.25 and 1.75 s.
      AddWrapped(b, Stab(c, kBeat * 0.3f), At(bar * static_cast<float>(i) + kBeat * (static_cast<float>(beat) + 0.5f)),
                 0.12f);
    }
  }
  Normalize(b, 0.9f);
  return b;
}

}  // namespace

std::vector<Sound> MusicLayers() { return {{"music_calm", Calm}, {"music_action", Action}}; }

}  // namespace soundgen
