#pragma once

#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

// The class-wide `instance` of a manager that the whole game reaches it through.
template <class T>
class SingleInstance {
public:
    static inline Ref<T> instance;

protected:
    // For managers that live for the whole run: the first one becomes instance and survives
    // scene loads; a later copy removes its object at once and answers false.
    static bool ClaimLongLivedInstance(T& self) {
        if (instance && instance.get() != &self) {
            self.host().objects().Destroy(self.gameObject());
            return false;
        }
        instance = Ref<T>(self);
        GameObject* root = &self.gameObject();
        while (root->parent()) root = root->parent();
        self.host().objects().KeepAlive(*root);
        return true;
    }

    // For components of one scene: registers unless a live instance exists; the newcomer stays.
    static void ClaimSceneInstance(T& self) {
        if (!instance) instance = Ref<T>(self);
    }
};

}  // namespace ashfront
