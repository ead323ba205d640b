// Packages of the object system: descriptions written by libraries, package objects kept by nexo.
//
// A library describes a package with an `NXOPackageInfo` (a subclass of its own that gives at
// least `getName`, and usually `initializePackage`) and registers it: top-level packages with
// `NXOPackage::addPackage`, nested ones with `addSubPackage` of the parent's package object
// (found with `NXOPackage::getPackage` by interned dotted path). From then on the object system
// owns the description and keeps it, with its package object, for the rest of the process; it
// disposes of a description with `delete` (the deleting destructor, which ends in `ylFree`).
//
// Lazy initialisation: a package is initialised on its first use, not at registration. The first
// lookup of one of its classes (`NXOClass::getClass`, the front end) or
// `nexo::testing::initializePackageNow` calls `initializePackage` with the package object, once.
// When it throws, everything it added (classes, sub-packages) is removed and disposed of, the
// package counts as not initialised, and the next use calls it again.
//
// Duplicates: registering a package under a path that is registered already keeps the existing
// package and disposes of the new description (no error). Adding a class whose name the package
// holds already disposes of the new description, then calls the package description's
// `throwErrorForDefinitionOfExistingName` (by default the error "nexo:object"
// "NameAlreadyDefined").
//
// Single-threaded: packages are registered and initialised on the host's thread.
#pragma once

#include "nexo/NXOPackageInfo.hpp"
#include "nexo/internal/Interned.hpp"

#include <memory>
#include <string>
#include <vector>

namespace nexo {

class NXOPackage;
class NXOClass;
class NXOClassInfo;

/// A registered package: its dotted path, its description, its classes and sub-packages in the
/// order they were added. Owned by the object system (never freed before the process ends);
/// callers hold plain pointers.
class NXOPackage {
public:
    /// Registers `info` as a top-level package named `info->getName()` and takes ownership
    /// (a duplicate is disposed of, see the file comment). Null is ignored.
    static void addPackage(NXOPackageInfo* info);
    /// The registered package of a dotted path, or null when there is none. Does not initialise.
    static NXOPackage* getPackage(internal::Interned path);

    /// The add-sub-package operation: registers `info` as the sub-package
    /// "<this path>.<info->getName()>" and takes ownership (duplicates as for addPackage).
    void addSubPackage(NXOPackageInfo* info);
    /// The add-class operation: adds the class "<this path>.<short name>" described by `info`
    /// (its short name is `info->getShortName()`), takes ownership and makes its class object.
    /// `flag` is recorded (`getClassFlag`); every class is defined on its first use whatever the
    /// flag. A duplicate name: see the file comment.
    void addClass(NXOClassInfo* info, int flag);

    internal::Interned getPath() const noexcept { return m_path; }
    NXOPackageInfo* getInfo() const noexcept { return m_info.get(); }
    NXOPackage* getParent() const noexcept { return m_parent; }
    bool isInitialized() const noexcept { return m_initialized; }
    /// Runs `initializePackage` when it has not run successfully yet (see the file comment).
    void ensureInitialized();

    /// The classes in the order they were added.
    std::vector<NXOClass*> getClasses() const;
    /// The sub-packages in the order they were added.
    std::vector<NXOPackage*> getSubPackages() const;
    /// The class of this package with short name `shortName`, or null (does not initialise).
    NXOClass* findClass(std::string const& shortName) const;
    /// The flag `addClass` was given for the class, or -1 for a class of another package.
    int getClassFlag(NXOClass const* cls) const;

    ~NXOPackage();
    NXOPackage(NXOPackage const&) = delete;
    NXOPackage& operator=(NXOPackage const&) = delete;

private:
    struct Deleter {
        void operator()(NXOPackageInfo* info) const noexcept;
    };
    struct ClassEntry;

    NXOPackage(internal::Interned path, NXOPackage* parent, NXOPackageInfo* info);
    static void registerPackage(NXOPackage* parent, NXOPackageInfo* info);

    internal::Interned m_path;
    NXOPackage* m_parent = nullptr;
    std::unique_ptr<NXOPackageInfo, Deleter> m_info;
    std::vector<std::unique_ptr<ClassEntry>> m_classes;
    std::vector<NXOPackage*> m_subPackages;
    bool m_initialized = false;
    bool m_initializing = false;

    friend class NXOClass;
};

}  // namespace nexo
