#pragma once
// Sound effects and one music stream. Handles are positive integers; 0 is
// "nothing" and every call accepts 0 or a stale handle without effect.

#include <cstdint>

bool AudioInit(int frequency); // opens the device; false when no audio is available
void AudioStart();
void AudioFree();

// A sample plays on a mixer channel of its own: starting it while it still
// plays replaces the running playback.
uint32_t SampleLoad(const char* path);
void SamplePlay(uint32_t sample, int volume /*0..100*/);
void SampleFree(uint32_t sample);

uint32_t StreamCreateFile(const char* path, bool loop);
void StreamPlay(uint32_t stream, bool loop);
void ChannelSetVolume(uint32_t stream, int volume /*0..100*/);
bool ChannelIsActive(uint32_t stream);
void ChannelStop(uint32_t stream);
void StreamFree(uint32_t stream);

// Observability for tests: how many sample starts were requested since
// AudioInit, and the last volume set on a stream.
int AudioSampleStarts(uint32_t sample);
int AudioStreamVolume(uint32_t stream);
// The mixer volume (0..128) of a sample's channel, -1 for no sample; the
// music volume (0..128, -1 when audio is off); mixer channels playing now.
int AudioSampleMixerVolume(uint32_t sample);
// Streams and samples loaded and not yet freed (0 when audio is off).
int AudioStreamCount();
int AudioSampleCount();
int AudioMusicMixerVolume();
int AudioPlayingChannels();
// The largest |sample| of the summed mix before and after the limiter, and
// the sample frames mixed, since AudioInit (the device's thread updates them).
struct AudioMixStats {
    float peakBeforeLimiter = 0, peakAfterLimiter = 0;
    long frames = 0;
};
AudioMixStats AudioMixPeaks();
