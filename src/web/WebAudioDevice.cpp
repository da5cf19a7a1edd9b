/*
 * Plays voices through JavaScript state on Module.ashfrontAudio: decoded clips by path, voices by
 * id and a pool of spare gain nodes. Starting a voice claims a gain and registers the voice at
 * once, but its source is made only when the clip's promise resolves, so a volume change or a stop
 * can come before there is a source. Without an audio context starts do nothing, and the other
 * calls find no voice to act on.
 */
#include "web/WebAudioDevice.h"

#include <emscripten.h>

#include <string>

namespace {

EM_JS(void, OpenWebAudio, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    // A gain node costs the page a quarter of a millisecond to make (it waits on the audio
    // thread), more than a whole level frame: the nodes of voices that ended are kept, still
    // connected, for the next voices.
    Module.ashfrontAudio = {context: Context ? new Context() : null, clips: new Map(), voices: new Map(), spareGains: []};
    if (Module.onAudioOpened) Module.onAudioOpened(Module.ashfrontAudio.context);
});

EM_JS(void, CloseWebAudio, (), {
    const audio = Module.ashfrontAudio;
    if (audio && audio.context) audio.context.close();
    Module.ashfrontAudio = null;
});

EM_JS(void, StartWebAudioVoice, (int id, const char* file, int loop, float volume, float pan), {
    const audio = Module.ashfrontAudio;
    if (!audio || !audio.context) return;
    const path = UTF8ToString(file);
    let clip = audio.clips.get(path);
    if (!clip) {
        const bytes = FS.readFile(path);
        // decodeAudioData detaches the buffer it is given, so it gets a copy of exactly this
        // file's bytes. The map keeps the promise rather than the decoded buffer, so a second
        // start during decoding waits on the same work.
        clip = audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
        audio.clips.set(path, clip);
    }
    let gain = audio.spareGains.pop();
    if (!gain) {
        gain = audio.context.createGain();
        gain.connect(audio.context.destination);
    }
    gain.gain.value = volume;
    const voice = {gain: gain, source: null, stopped: false};
    audio.voices.set(id, voice);
    clip.then(buffer => {
        if (voice.stopped) return;
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop !== 0;
        // A placed sound goes through a panner of its own, which leaves with the source.
        if (pan !== 0) {
            const panner = audio.context.createStereoPanner();
            panner.pan.value = pan;
            panner.connect(gain);
            source.connect(panner);
        } else {
            source.connect(gain);
        }
        source.start();
        voice.source = source;
    }, error => console.warn("[warning] Cannot play " + path + ": " + error));
});

EM_JS(void, SetWebAudioVolume, (int id, float volume), {
    const audio = Module.ashfrontAudio;
    const voice = audio && audio.voices.get(id);
    if (voice) voice.gain.gain.value = volume;
});

// A stop during decoding finds no source; the stopped flag then makes the waiting callback return
// before it builds one. Without it the sound would start late, through a gain that may already
// belong to another voice. A clip that runs out by itself keeps its entry and its gain until this
// is called.
EM_JS(void, StopWebAudioVoice, (int id), {
    const audio = Module.ashfrontAudio;
    const voice = audio && audio.voices.get(id);
    if (!voice) return;
    voice.stopped = true;
    if (voice.source) {
        voice.source.stop();
        // The gain stays connected to the output when it returns to the pool, so the old source
        // must let go of it here.
        voice.source.disconnect();
    }
    audio.spareGains.push(voice.gain);
    audio.voices.delete(id);
});

}  // namespace

namespace ashfront {

WebAudioDevice::WebAudioDevice() { OpenWebAudio(); }

WebAudioDevice::~WebAudioDevice() { CloseWebAudio(); }

void WebAudioDevice::Start(int id, const std::filesystem::path& file, bool loop, float volume, float pan) {
    StartWebAudioVoice(id, file.c_str(), loop ? 1 : 0, volume, pan);
}

void WebAudioDevice::SetVolume(int id, float volume) { SetWebAudioVolume(id, volume); }

void WebAudioDevice::Stop(int id) { StopWebAudioVoice(id); }

}  // namespace ashfront
