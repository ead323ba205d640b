// Descriptions of classes and packages, as a host's introspection shows them.
#include "nexo/frontend/FrontEnd.hpp"

#include "../Registry.hpp"
#include "nexo/Errors.hpp"
#include "nexo/factory/NexoProperty.hpp"

namespace nexo::frontend {

namespace {

std::optional<std::string> text(char const* answer) {
    return answer ? std::optional<std::string>(answer) : std::nullopt;
}

}  // namespace

ClassDescription describeClass(std::string const& className) {
    NXOClass& cls = internal::requireClass(internal::makeInterned(className));
    ClassDescription described;
    described.shortName = cls.getInfo()->getShortName();
    described.fullName = cls.getIdentifier().c_str();
    if (NXOPackage* const package = cls.getPackage()) {
        described.package = package->getPath().c_str();
        described.addClassFlag = package->getClassFlag(&cls);
    }
    described.isAbstract = cls.getInfo()->isAbstract();
    described.isEnumeration = cls.isEnumeration();
    for (SuperclassRecord const& record : cls.getSuperclasses()) {
        described.superclasses.push_back(
            {record.name.c_str(), record.first, record.second, record.third});
    }
    for (NXOClass::Member const& member : cls.getMembers()) {
        MemberDescription entry;
        if (member.method != nullptr) {
            factory::Signature const& signature = member.method->signature();
            entry.kind = MemberKind::METHOD;
            entry.name = member.method->getName();
            entry.attributes = member.method->getAttributes().word();
            entry.inputNames = signature.getInputNames();
            entry.inputTypes = signature.getInputTypes();
            entry.outputType = signature.getOutputType();
            entry.optionalCount = signature.getOptionalCount();
        } else {
            entry.kind = MemberKind::PROPERTY;
            entry.name = member.property->getName();
            entry.outputType = member.property->getTypeString();
            entry.settable = member.property->isSettable();
        }
        described.members.push_back(std::move(entry));
    }
    for (EnumerationLiteral const& literal : cls.getLiterals()) {
        described.literals.emplace_back(literal.name, literal.value);
    }
    return described;
}

PackageDescription describePackage(std::string const& path) {
    NXOPackage* const package = NXOPackage::getPackage(internal::makeInterned(path));
    if (package == nullptr) {
        errors::raise(errors::NO_SUCH_PACKAGE, path);
    }
    NXOPackageInfo const& info = *package->getInfo();
    PackageDescription described;
    described.path = path;
    described.initialized = package->isInitialized();
    described.name = info.getName() ? info.getName() : "";
    described.description = text(info.getDescription());
    described.detailedDescription = text(info.getDetailedDescription());
    described.hasMethodSelector = info.getMethodSelector() != nullptr;
    described.isDestructible = info.isDestructible();
    described.isLocked = info.isLocked();
    described.h1Line = text(info.getH1Line());
    described.helpText = text(info.getHelpText());
    for (NXOClass* cls : package->getClasses()) {
        described.classes.emplace_back(cls->getIdentifier().c_str());
    }
    for (NXOPackage* sub : package->getSubPackages()) {
        described.subPackages.emplace_back(sub->getPath().c_str());
    }
    return described;
}

}  // namespace nexo::frontend
