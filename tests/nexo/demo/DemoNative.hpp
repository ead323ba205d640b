// The native side of the demo module that the object-system tests load: counted native objects
// of their own (no model framework), with handles that offer what a model handle offers.
//
// `Thing` is counted by hand; `ThingHandle` holds one reference, is true while its thing is alive
// (`destroy` ends a thing's life without freeing it), and gives the element pointer. `Gadget`
// derives from `Thing`. The counters tell tests that nothing is left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace demo {

class Thing {
public:
    Thing() noexcept;
    virtual ~Thing();
    Thing(Thing const&) = delete;
    Thing& operator=(Thing const&) = delete;

    void addRef() noexcept { ++m_references; }
    void removeRef() noexcept;
    long references() const noexcept { return m_references; }
    bool alive() const noexcept { return m_alive; }
    /// Ends the thing's life; handles keep its memory.
    void destroy() noexcept { m_alive = false; }

    std::u16string name;
    bool flag = false;

    /// Things not yet freed.
    static std::size_t liveCount() noexcept;

private:
    long m_references = 0;
    bool m_alive = true;
};

class Gadget : public Thing {};

template <class T>
class Handle {
public:
    using Impl = T;

    Handle() noexcept = default;
    explicit Handle(T* thing) noexcept : m_thing(thing) {
        if (m_thing) {
            m_thing->addRef();
        }
    }
    Handle(Handle const& other) noexcept : Handle(other.m_thing) {}
    Handle& operator=(Handle const& other) noexcept {
        Handle copy(other);
        std::swap(m_thing, copy.m_thing);
        return *this;
    }
    ~Handle() {
        if (m_thing) {
            m_thing->removeRef();
        }
    }

    void addRef() const noexcept {
        if (m_thing) {
            m_thing->addRef();
        }
    }
    void removeRef() const noexcept {
        if (m_thing) {
            m_thing->removeRef();
        }
    }
    explicit operator bool() const noexcept { return m_thing != nullptr && m_thing->alive(); }
    T* get() const noexcept { return m_thing; }
    T* operator->() const noexcept { return m_thing; }

private:
    T* m_thing = nullptr;
};

using ThingHandle = Handle<Thing>;
using GadgetHandle = Handle<Gadget>;

/// Class names of the demo package "nexotest.demo".
constexpr char const* PACKAGE = "nexotest.demo";
constexpr char const* BASE = "nexotest.demo.Base";
constexpr char const* THING = "nexotest.demo.Thing";
constexpr char const* GADGET = "nexotest.demo.Gadget";
constexpr char const* OTHER = "nexotest.demo.Other";
constexpr char const* COLOR = "nexotest.demo.Color";

/// Knobs for retry tests: the next package initialisation, or the next definition of a class,
/// throws once.
void failNextInitialization() noexcept;
void failNextDefinition(std::string const& fullName);
/// How often the package was initialised and each class defined successfully.
int initializationCount() noexcept;
int definitionCount(std::string const& fullName) noexcept;
/// Descriptions of the module alive now (package and class descriptions).
long liveDescriptions() noexcept;

/// Registers the package as the module entry does (without the module loader).
void registerDemoPackage();

}  // namespace demo

extern "C" void KVInitialize_nexo_demo();
extern "C" void KVTerminate_nexo_demo();
