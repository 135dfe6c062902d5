// Sound effects and the music stream on SDL_mixer.
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>

#include "platform/HandleTable.h"
#include "platform/Kit.h"
#include "platform/MixLimiter.h"

namespace {

// Holds a raw chunk pointer without a destructor, so removing a table slot does not free the
// chunk: SampleFree and AudioFree do that first.
struct Sample {
    Mix_Chunk* chunk = nullptr;
    int channel = -1; // the sample's own mixer channel
    int starts = 0;
};

struct Stream {
    Mix_Music* music = nullptr;
    bool loop = false;
    int volume = 100;
};

struct AudioState {
    bool open = false;
    HandleTable<Sample> samples;
    HandleTable<Stream> streams;
    uint32_t playing = 0; // the stream that owns the music channel
    // Mixer channels allocated so far. Each number below this is either in freeChannels or held by
    // one sample.
    int channels = 0;
    std::deque<int> freeChannels;
    MixLimiter limiter;
    int mixChannels = 2;
    // written by the audio thread, read by tests
    std::atomic<float> peakIn{0}, peakOut{0};
    std::atomic<long> mixedFrames{0};
};

AudioState& audio()
{
    static AudioState state;
    return state;
}

constexpr int kChannelGrowth = 16;

// After SDL_mixer has summed the music and the effects (in floating point,
// so nothing has clipped yet): the limiter brings the sum under full scale.
void limitMix(void* udata, Uint8* stream, int len)
{
    // Runs on the audio thread, so it touches only the limiter, the channel count and the atomics,
    // never the handle tables.
    AudioState& a = *static_cast<AudioState*>(udata);
    float* samples = reinterpret_cast<float*>(stream);
    // len counts bytes: with two channels a frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = len / int(sizeof(float)) / a.mixChannels;
    float in = 0, out = 0;
    for (int i = 0; i < frames * a.mixChannels; ++i) in = std::max(in, std::fabs(samples[i]));
    a.limiter.process(samples, frames, a.mixChannels);
    for (int i = 0; i < frames * a.mixChannels; ++i) out = std::max(out, std::fabs(samples[i]));
    // A plain load and store is enough to keep a maximum, because this callback is the one writer
    // while it is installed; AudioInit resets the values before installing it.
    if (in > a.peakIn.load()) a.peakIn.store(in);
    if (out > a.peakOut.load()) a.peakOut.store(out);
    a.mixedFrames.fetch_add(frames);
}

// Maps 0..100 onto the mixer's 0..128, multiplying before dividing to keep precision: 50 gives
// 6400 / 100 = 64. Values outside the range are clamped first.
int mixerVolume(int volume) { return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100; }

// Hands out the channel that has been free longest and grows the pool when none is left. Returns
// -1 if the mixer could not add any; a caller that then fails must push the channel back.
int takeChannel()
{
    AudioState& a = audio();
    if (a.freeChannels.empty()) {
        // The argument is the new total, not an increment: the first call asks for 16 and yields
        // channels 0 to 15, the next asks for 32 and adds 16 to 31.
        const int grown = Mix_AllocateChannels(a.channels + kChannelGrowth);
        for (int c = a.channels; c < grown; ++c) a.freeChannels.push_back(c);
        a.channels = std::max(a.channels, grown);
        if (a.freeChannels.empty()) return -1;
    }
    const int c = a.freeChannels.front();
    a.freeChannels.pop_front();
    return c;
}

// Handles above 0x7FFFFFFF would turn negative in the cast, so they are refused here. The pointer
// leads into the table's vector and a later add may move it: use it at once and do not store it.
Sample* sampleOf(uint32_t handle)
{
    AudioState& a = audio();
    if (!a.open || handle > 0x7FFFFFFFu) return nullptr;
    return a.samples.get(static_cast<int>(handle));
}

Stream* streamOf(uint32_t handle)
{
    AudioState& a = audio();
    if (!a.open || handle > 0x7FFFFFFFu) return nullptr;
    return a.streams.get(static_cast<int>(handle));
}

} // namespace

bool AudioInit(int frequency)
{
    AudioState& a = audio();
    if (a.open) return true;
    // The driver is chosen while the subsystem starts, so the hint must come first; the override
    // priority also beats an environment variable.
    if (PlatformIsHeadless()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    // Float samples: the mixer sums without clipping and the limiter at the
    // end decides; SDL converts to whatever the device takes.
    if (Mix_OpenAudio(frequency > 0 ? frequency : 44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter and the frame arithmetic need the rate and channel count that the mixer really
    // opened, not the ones requested.
    Mix_QuerySpec(&rate, &format, &channels);
    a.limiter = MixLimiter(rate);
    a.mixChannels = std::max(channels, 1);
    a.peakIn = 0;
    a.peakOut = 0;
    a.mixedFrames = 0;
    // limitMix reads the buffer as floats, so it is installed for that format alone. It can run as
    // soon as it is set, hence after the limiter, channel count and counters are ready.
    if (format == AUDIO_F32SYS) Mix_SetPostMix(limitMix, &a);
    // Zero drops the mixer's default channels, so the count starts at 0 and every channel is later
    // handed out by takeChannel.
    a.channels = Mix_AllocateChannels(0);
    a.freeChannels.clear();
    a.playing = 0;
    a.open = true;
    return true;
}

void AudioStart()
{
    if (audio().open) Mix_Resume(-1);
}

// The order matters: playback stops and the callback is removed before chunks and music are freed,
// and both are freed while the device is still open. Clearing the tables moves the generations on,
// so handles from before do not match what the next AudioInit session loads into the same slots.
void AudioFree()
{
    AudioState& a = audio();
    if (!a.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    a.samples.forEach([](int, Sample& s) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
    });
    a.streams.forEach([](int, Stream& s) {
        if (s.music) Mix_FreeMusic(s.music);
    });
    a.samples.clear();
    a.streams.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
    a.playing = 0;
    a.channels = 0;
    a.freeChannels.clear();
}

uint32_t SampleLoad(const char* path)
{
    AudioState& a = audio();
    if (!a.open || !path) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(NormalizePath(path).c_str());
    if (!chunk) return 0;
    const int channel = takeChannel();
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    // A full table returns -1; the chunk and the channel are then both given back, so a failed
    // load leaks neither.
    const int handle = a.samples.add(Sample{chunk, channel, 0});
    if (handle <= 0) {
        Mix_FreeChunk(chunk);
        a.freeChannels.push_back(channel);
        return 0;
    }
    return static_cast<uint32_t>(handle);
}

void SamplePlay(uint32_t sample, int volume)
{
    Sample* s = sampleOf(sample);
    if (!s) return;
    // Counted before the mixer is asked, so a start that the mixer refuses still counts as
    // requested.
    ++s->starts;
    // One playback per sample: a new start cuts the running one.
    Mix_HaltChannel(s->channel);
    Mix_Volume(s->channel, mixerVolume(volume));
    Mix_PlayChannel(s->channel, s->chunk, 0);
}

void SampleFree(uint32_t sample)
{
    Sample* s = sampleOf(sample);
    if (!s) return;
    // The channel must fall silent before its chunk is freed, and its number must be saved before
    // remove(), which resets the slot and its channel to -1.
    Mix_HaltChannel(s->channel);
    Mix_FreeChunk(s->chunk);
    audio().freeChannels.push_back(s->channel);
    audio().samples.remove(static_cast<int>(sample));
}

uint32_t StreamCreateFile(const char* path, bool loop)
{
    AudioState& a = audio();
    if (!a.open || !path) return 0;
    Mix_Music* music = Mix_LoadMUS(NormalizePath(path).c_str());
    if (!music) return 0;
    const int handle = a.streams.add(Stream{music, loop, 100});
    if (handle <= 0) {
        Mix_FreeMusic(music);
        return 0;
    }
    return static_cast<uint32_t>(handle);
}

void StreamPlay(uint32_t stream, bool loop)
{
    Stream* s = streamOf(stream);
    if (!s) return;
    // Music volume belongs to the single music channel, not to a track, so this stream's stored
    // volume is applied at each start.
    Mix_VolumeMusic(mixerVolume(s->volume));
    // The condition groups as (loop || s->loop): either flag makes the track repeat forever (-1),
    // otherwise it plays once (1). Ownership moves to this stream only if the start succeeds.
    if (Mix_PlayMusic(s->music, loop || s->loop ? -1 : 1) == 0) audio().playing = stream;
}

void ChannelSetVolume(uint32_t stream, int volume)
{
    Stream* s = streamOf(stream);
    if (!s) return;
    s->volume = std::clamp(volume, 0, 100);
    // A stream that does not own the music channel just remembers its volume; StreamPlay applies
    // it later.
    if (audio().playing == stream) Mix_VolumeMusic(mixerVolume(s->volume));
}

bool ChannelIsActive(uint32_t stream)
{
    if (!streamOf(stream)) return false;
    // `playing` stays set after a track runs out by itself, so the mixer has to be asked as well.
    return audio().playing == stream && Mix_PlayingMusic() != 0;
}

void ChannelStop(uint32_t stream)
{
    // Stopping a stream that is not the owner must not silence the one that is.
    if (!streamOf(stream) || audio().playing != stream) return;
    Mix_HaltMusic();
    audio().playing = 0;
}

void StreamFree(uint32_t stream)
{
    Stream* s = streamOf(stream);
    if (!s) return;
    AudioState& a = audio();
    if (a.playing == stream) {
        Mix_HaltMusic();
        a.playing = 0;
    }
    Mix_FreeMusic(s->music);
    a.streams.remove(static_cast<int>(stream));
}

int AudioSampleStarts(uint32_t sample)
{
    const Sample* s = sampleOf(sample);
    return s ? s->starts : 0;
}

int AudioStreamVolume(uint32_t stream)
{
    const Stream* s = streamOf(stream);
    return s ? s->volume : -1;
}

int AudioSampleMixerVolume(uint32_t sample)
{
    const Sample* s = sampleOf(sample);
    // A volume of -1 makes the mixer report the current value without changing it.
    return s ? Mix_Volume(s->channel, -1) : -1;
}

int AudioSampleCount() { return audio().open ? audio().samples.count() : 0; }

int AudioStreamCount()
{
    int count = 0;
    if (audio().open) audio().streams.forEach([&](int, Stream&) { ++count; });
    return count;
}

int AudioMusicMixerVolume() { return audio().open ? Mix_VolumeMusic(-1) : -1; }

// Counts effect channels only; the music is not among them.
int AudioPlayingChannels() { return audio().open ? Mix_Playing(-1) : 0; }

AudioMixStats AudioMixPeaks()
{
    const AudioState& a = audio();
    // Three separate atomic loads: the audio thread may run between them, so the values can stem
    // from different callbacks.
    return {a.peakIn.load(), a.peakOut.load(), a.mixedFrames.load()};
}
