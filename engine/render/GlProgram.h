#pragma once
#include <string>

namespace engine {

/// A linked GL shader program. The sources are written once for both GL 3.3 core and
/// GLES 3.0: the matching #version line and precisions are put in front of them.
/// Needs a current context for every call, including the destructor.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// False with the compiler's log in `error`, prefixed with `name`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    /// -1 when the program has no such uniform (the compiler may drop unused ones).
    int Uniform(const char* name) const;
    bool ok() const { return _program != 0; }

private:
    unsigned int _program = 0;
};

}  // namespace engine
