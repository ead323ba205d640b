// The names of the XML form, shared by its serializer and parser.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <okf:model xmlns:okf="urn:okf0:model" okf:format="OKF0" okf:uri="...">
//     <okf:element okf:class="pkg.Manager" okf:uuid="..." name="...">
//       <filters okf:class="pkg.Spec" okf:uuid="..." mode="exclusion">
//         <item okf:class="pkg.Block" okf:uuid="..." id="b1"/>
//         <checks>K1</checks>
//       </filters>
//     </okf:element>
//   </okf:model>
//
// Top-level elements are okf:element; a contained element is named after its containing
// property. Attributes and single references are XML attributes named after the property;
// primitive lists and multiple references are repeated child elements named after the property,
// one entry each. The framework's own names carry the okf: prefix, so that no property name
// (such as "id" or "class") can collide with them.
#pragma once

namespace okf::zero::io::detail::xml {

inline constexpr char const* NAMESPACE = "urn:okf0:model";
inline constexpr char const* ROOT = "okf:model";
inline constexpr char const* ELEMENT = "okf:element";
inline constexpr char const* FORMAT = "okf:format";
inline constexpr char const* URI = "okf:uri";
inline constexpr char const* CLASS = "okf:class";
inline constexpr char const* UUID = "okf:uuid";
inline constexpr char const* PREFIX = "okf:";
inline constexpr char const* FORMAT_NAME = "OKF0";

}  // namespace okf::zero::io::detail::xml
