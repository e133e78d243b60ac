#pragma once
// The two ways a long-lived component is reached from anywhere.
//
// Singleton<T> registers itself when created: the first one becomes `Instance`, a later copy
// destroys its whole object. SingletonMonoBehavior<T> is found on first use: the first active
// component of type T in the loaded scenes, or a bare new one on an object named after T.
// Both hold safe handles, so a destroyed instance reads as empty.

#include "platform/engine.h"

namespace marble {

template <class T>
class Singleton : public Component {
 public:
  static inline Ref<T> Instance;

  virtual void Init() {}

 protected:
  void Awake() override {
    if (!Instance) {
      Instance = static_cast<T*>(this);
      Init();
    } else if (Instance.get() != static_cast<T*>(this)) {
      Destroy(gameObject());
    }
  }

  void OnDestroy() override {
    if (Instance.get() == static_cast<T*>(this)) Instance = nullptr;
  }

  // For components that outlive scene loads: the first copy is kept, later copies destroy themselves.
  void RegisterKeptAcrossScenes() {
    if (!Instance) {
      DontDestroyOnLoad(gameObject());
      Instance = static_cast<T*>(this);
    } else if (Instance.get() != static_cast<T*>(this)) {
      Destroy(gameObject());
    }
  }
};

template <class T>
class SingletonMonoBehavior : public Component {
 public:
  static T& Instance() {
    if (!instance) {
      if (T* found = Engine::Current().FindObjectOfType<T>()) {
        instance = found;
      } else {
        GameObject& object = GameObject::Create(ShortTypeName(typeid(T)));
        instance = &object.AddComponent<T>();
      }
    }
    return *instance;
  }

 protected:
  void Awake() override {
    if (instance && instance.get() != static_cast<T*>(this)) Destroy(gameObject());
  }

 private:
  static inline Ref<T> instance;
};

}  // namespace marble
