#pragma once

namespace engine {

/// Names of an enum's values, in value order, for data that spells them out:
///   template <> struct engine::EnumNames<Mood> { static constexpr std::array names{"Calm", "Angry"}; };
/// Values without a specialisation are read as integers only.
template <class E>
struct EnumNames;

}  // namespace engine
