#pragma once

namespace ashfront {

class AdService;
class AppShell;
class FileStore;
class FrameDriver;
class InputAxes;
class JsonParser;
class ModelLibrary;
class ObjectRuntime;
class PictureDecoder;
class PictureLibrary;
class PrefStore;
class SceneLoader;
class SoundService;
class UiEvents;
class WebFetch;

// Everything the game reaches of the host, one accessor per service. Every object and component
// knows its host, so game code writes host().prefs(), host().shell() and so on.
class Host {
public:
    virtual ~Host() = default;

    virtual PrefStore& prefs() = 0;
    virtual AppShell& shell() = 0;
    virtual FrameDriver& frames() = 0;
    virtual SceneLoader& scenes() = 0;
    virtual ObjectRuntime& objects() = 0;
    virtual UiEvents& ui() = 0;
    virtual PictureLibrary& pictures() = 0;
    virtual ModelLibrary& models() = 0;
    virtual InputAxes& input() = 0;
    virtual SoundService& sound() = 0;
    virtual AdService& ads() = 0;
    virtual WebFetch& web() = 0;
    virtual FileStore& files() = 0;
    virtual PictureDecoder& pictureDecoder() = 0;
    virtual JsonParser& json() = 0;
};

}  // namespace ashfront
