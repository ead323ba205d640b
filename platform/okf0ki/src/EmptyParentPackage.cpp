// Package descriptions with their two names, and the registration that makes missing parents.
#include "okf/zero/ki/EmptyParentPackage.hpp"

#include <memory>
#include <utility>

#include "Support.hpp"
#include "nexo/Errors.hpp"

namespace okf::zero::ki {

// Describes packages by short name and parent path, and registers them so that missing ancestors
// are created first. `registerWithEmptyParents` climbs the dotted path until it meets a known
// package or the top level, then attaches each description on the way back down.
EmptyParentPackage::EmptyParentPackage(std::string shortName, std::string parentPath)
    : m_shortName(std::move(shortName)), m_parentPath(std::move(parentPath)) {
}

EmptyParentPackage::~EmptyParentPackage() = default;

char const* EmptyParentPackage::getName() const {
    return m_shortName.c_str();
}

void EmptyParentPackage::initializePackage(nexo::NXOPackage*) {
}

// Splits at the last dot: "a.b.c" gives "c" and "a.b", while "a" gives "a" and an empty parent
// path, which marks a top-level package.
void splitPackageName(std::string const& fullName, std::string& shortName,
                      std::string& parentPath) {
    std::size_t const dot = fullName.rfind('.');
    if (dot == std::string::npos) {
        shortName = fullName;
        parentPath.clear();
        return;
    }
    shortName = fullName.substr(dot + 1);
    parentPath = fullName.substr(0, dot);
}

void registerWithEmptyParents(EmptyParentPackage* description) {
    // Ours until the object system takes it: every failure before that disposes of it.
    std::unique_ptr<EmptyParentPackage> d(description);
    if (!d)
        return;
    std::string const parentPath = d->getParentPath();
    if (parentPath.empty()) {
        nexo::NXOPackage::addPackage(d.release());
        return;
    }
    if (nexo::NXOPackage* parent = nexo::NXOPackage::getPackage(detail::intern(parentPath))) {
        parent->addSubPackage(d.release());
        return;
    }
    std::string shortName, grandParentPath;
    splitPackageName(parentPath, shortName, grandParentPath);
    // Each round shortens the path by one segment, so the recursion ends. With nothing registered,
    // "a.b.c" first adds "a", then "b" below it, then "c".
    registerWithEmptyParents(new EmptyParentPackage(shortName, grandParentPath));
    nexo::NXOPackage* parent = nexo::NXOPackage::getPackage(detail::intern(parentPath));
    if (!parent)
        nexo::errors::raise(nexo::errors::NO_SUCH_PACKAGE, parentPath);  // d is disposed of
    parent->addSubPackage(d.release());
}

}  // namespace okf::zero::ki
