#pragma once
// The specialisations spell their names as a std::array; with it here none of them
// depends on some other header having brought it in.
#include <array>

namespace engine {

/// Names of an enum's values, in value order, for data that spells them out:
///   template <> struct engine::EnumNames<Mood> { static constexpr std::array names{"Calm", "Angry"}; };
/// Values without a specialisation are read as integers only.
template <class E>
struct EnumNames;

}  // namespace engine
