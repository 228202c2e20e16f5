#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/data/Describe.h"
#include "engine/scene/SceneManager.h"

/// Base of the scene singletons that every manager is reached through. A copy that
/// arrives with a later scene destroys its own object in its creation step.
template <class T>
class Singleton : public engine::Component {
public:
    /// Never null: the registered instance, else an active one found in the loaded
    /// scenes, else a fresh empty one on a new object named after the type.
    static T* Instance() {
        if (T* live = Registered()) return live;
        if (T* found = engine::FindObjectOfType<T>()) {
            m_Instance = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(TypeName());
        T* created = go->AddComponent<T>();
        m_Instance = created;
        return created;
    }

    /// The registered instance if it is alive, without looking further.
    static T* TryInstance() { return Registered(); }

    bool dontDestroy = false;

    /// A manager without fields of its own has this one; one with fields hands it on
    /// first. Defined here since it is a template: only a .cpp that includes Schema.h uses it.
    static void Describe(engine::SchemaBuilder<Singleton> schema) { schema.Field("dontDestroy", &Singleton::dontDestroy); }

    void Awake() override { RegisterAsInstance(); }

protected:
    /// The creation step of every singleton; derived Awakes call it first. False when
    /// this was a second copy, which is then on its way out.
    bool RegisterAsInstance() {
        T* live = Registered();
        if (live && live != this) {
            engine::Destroy(&gameObject());
            return false;
        }
        m_Instance = static_cast<T*>(this);
        if (dontDestroy) {
            transform().SetParent(nullptr);
            engine::DontDestroyOnLoad(&gameObject());
        }
        return true;
    }

private:
    static T* Registered() {
        T* t = m_Instance.Get();
        return t && !t->IsMarkedForDestroy() ? t : nullptr;
    }

    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline engine::Ref<T> m_Instance;
};
