#pragma once
// The field types that name other data files, without the JSON library: a header that
// holds such a field includes this, and only the .cpp that describes it includes Schema.h.
#include <memory>

namespace engine {

class ObjectTemplate;

/// A settings asset field: loaded once per path, shared by everyone that names it.
template <class T>
using Asset = std::shared_ptr<T>;
/// A template field: a file in data/templates/ that Instantiate copies.
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
