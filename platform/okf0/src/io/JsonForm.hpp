// The names of the JSON form, shared by its serializer and parser.
//
//   {"$format":"OKF0","$uri":"...","$elements":[
//     {"$class":"pkg.Manager","$uuid":"...","name":"...","filters":[
//       {"$class":"pkg.Spec","$uuid":"...","mode":"exclusion","item":
//         {"$class":"pkg.Block","$uuid":"...","id":"b1"},"checks":["K1","K2"]}]}]}
//
// Every element is an object with "$class" and "$uuid" followed by its properties: attributes
// and single references as strings (the texts of ValueText.hpp), a single contained element as
// an object, contained elements, primitive lists and multiple references as arrays. The
// framework's own keys start with "$", which no property name does.
#pragma once

namespace okf::zero::io::detail::json {

inline constexpr char const* FORMAT = "$format";
inline constexpr char const* URI = "$uri";
inline constexpr char const* ELEMENTS = "$elements";
inline constexpr char const* CLASS = "$class";
inline constexpr char const* UUID = "$uuid";
inline constexpr char const* FORMAT_NAME = "OKF0";

/// Nesting limit given to the JSON parser: a document of MAX_ELEMENT_DEPTH levels nests
/// 2 * MAX_ELEMENT_DEPTH + 2 containers at most.
inline constexpr unsigned MAX_NESTING = 64;

}  // namespace okf::zero::io::detail::json
