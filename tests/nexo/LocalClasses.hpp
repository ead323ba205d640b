// Package and class descriptions of the tests' own, counted, with switches that make their
// initialisation or definition throw.
#pragma once

#include "nexo/NXOClass.hpp"
#include "nexo/NXOPackage.hpp"
#include "nexo/factory/NexoFactoryClassInfo.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/impl/Invoker.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace nexotest {

struct Counts {
    int packagesAlive = 0;
    int classesAlive = 0;
    int methodsAlive = 0;
    int initializations = 0;
    int definitions = 0;
};

inline Counts& counts() {
    static Counts m_counts;
    return m_counts;
}

class LocalMethod : public nexo::factory::NexoMethod {
public:
    explicit LocalMethod(char const* name) : NexoMethod(name, 0, "") { ++counts().methodsAlive; }
    ~LocalMethod() override { --counts().methodsAlive; }
    void invoke(int* nOut, kxArray**, int, kxArray**) override { *nOut = 0; }
};

/// A class that adds one method; `failures` definitions throw after adding it.
class LocalClass : public nexo::factory::NexoFactoryClassInfo {
public:
    LocalClass(std::string shortName, std::string fullName, int failures = 0)
        : NexoFactoryClassInfo(std::move(shortName), std::move(fullName)), m_failures(failures) {
        ++counts().classesAlive;
    }
    ~LocalClass() override { --counts().classesAlive; }
    void defineClass(nexo::NXOClass* cls) override {
        auto* method = new LocalMethod("run");
        nexo::factory::impl::Invoker::createSignature("", "void", {nullptr}, method->signature());
        cls->addMethod(method);
        if (m_failures > 0) {
            --m_failures;
            throw std::runtime_error("definition fails");
        }
        ++counts().definitions;
    }

private:
    int m_failures;
};

/// A package whose initialisation adds the classes named; `failures` initialisations throw
/// after adding them.
class LocalPackage : public nexo::NXOPackageInfo {
public:
    LocalPackage(std::string name, std::vector<std::string> classes = {}, int failures = 0)
        : m_name(std::move(name)), m_classes(std::move(classes)), m_failures(failures) {
        ++counts().packagesAlive;
    }
    ~LocalPackage() override { --counts().packagesAlive; }
    char const* getName() const override { return m_name.c_str(); }
    void initializePackage(nexo::NXOPackage* package) override {
        for (std::string const& shortName : m_classes) {
            package->addClass(new LocalClass(shortName, std::string(package->getPath().c_str()) +
                                                            "." + shortName),
                              2);
        }
        if (m_failures > 0) {
            --m_failures;
            package->addSubPackage(new LocalPackage("inner"));
            throw std::runtime_error("initialisation fails");
        }
        ++counts().initializations;
    }

private:
    std::string m_name;
    std::vector<std::string> m_classes;
    int m_failures;
};

}  // namespace nexotest
