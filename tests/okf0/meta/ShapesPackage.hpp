// A small metamodel package for the registry's tests, built the way generated packages build
// theirs: under the registry's lock with its model thawed, an earlier registration found by the
// root package's identity and removed in a committed transaction of its own, then one
// registration transaction that creates everything (first phase), links it (weaving), commits,
// and registers the root package.
//
//   testmeta                       root package "test:/meta" (imports "test:/base")
//     shapes                       "test:/meta/shapes"
//       Shape (abstract)           name [1] String; parts [2] containment many Shape
//                                  area(scale: Double): Double
//       Circle : Shape             radius [3] UInteger16; area(scale: Double): Double
//       Wheel : Circle             spokes [4] UInteger8
//       Color                      enumeration Red = 1, Green = 2
#pragma once

#include <stdexcept>
#include <string>

#include "okf/zero/Core.hpp"

namespace shapes {

inline constexpr char16_t const* ROOT_URI = u"test:/meta";
inline constexpr char const* ROOT_ID = "5a0e0000-0000-4000-8000-000000000000";

/// The build steps after which `build` can be made to fail (fault injection).
enum class Step { NONE, ROOT, CLASSES, PROPERTIES, OPERATIONS, WEAVE, REGISTER, BEFORE_COMMIT };
inline constexpr Step ALL_STEPS[] = {Step::ROOT,         Step::CLASSES, Step::PROPERTIES,
                                     Step::OPERATIONS,   Step::WEAVE,   Step::REGISTER,
                                     Step::BEFORE_COMMIT};

struct InjectedFailure : std::runtime_error {
    InjectedFailure() : std::runtime_error("injected") {}
};

class ShapesPackage : public okf::zero::meta::AbstractMetaPackage {
public:
    okf::zero::meta::Package root, shapes;
    okf::zero::meta::Class shape, circle, wheel;
    okf::zero::meta::Property name, parts, radius, spokes;
    okf::zero::meta::Operation shapeArea, circleArea;
    okf::zero::meta::Argument shapeScale, circleScale;
    okf::zero::meta::Enumeration color;
    okf::zero::meta::PrimitiveType uint16;

    /// Builds and registers the package; throws InjectedFailure right after `failAfter`.
    explicit ShapesPackage(Step failAfter = Step::NONE);

    /// Unregisters and destroys the registered package of ROOT_URI, if any.
    static void remove();

private:
    void fail(Step step) const {
        if (step == m_failAfter)
            throw InjectedFailure();
    }
    void instantiate();
    void weave();
    Step m_failAfter;
};

}  // namespace shapes
