#include "Mutator.h"

#include <array>
#include <cctype>

namespace {

// Values that have broken readers before: past a double, past an int or a float, negative
// counts, empty and nested shapes, long names, control characters.
const std::array<const char*, 28> kTokens = {
    "1e999", "-1e999", "1e39", "-3.5e38", "1e308", "2147483648", "-2147483649", "4294967296", "9223372036854775808",
    "18446744073709551616", "-1", "0", "-0.0", "0.5", "null", "true", "[]", "{}", "\"\"", "[[[[[[[[[[]]]]]]]]]]",
    "\"../../etc/passwd\"", "\"/etc/passwd\"", "\"\\u0000\"", "\"\\ud800\"", "\"templates/\"", ",", "\"x\":", "}",
};

}  // namespace

std::string Mutator::Mutate(std::string text) {
    const uint32_t edits = 1 + Below(4);
    for (uint32_t i = 0; i < edits; ++i) EditOnce(text);
    return text;
}

void Mutator::EditOnce(std::string& text) {
    const size_t at = text.empty() ? 0 : Below(static_cast<uint32_t>(text.size()));
    switch (Below(8)) {
        case 0:  // flip a byte
            if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1u << Below(8)));
            break;
        case 1:  // insert a byte
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(Below(256)));
            break;
        case 2:  // drop a run
            text.erase(at, 1 + Below(16));
            break;
        case 3: {  // repeat a run
            const std::string run = text.substr(at, 1 + Below(64));
            text.insert(at, run);
            break;
        }
        case 4:  // cut the end
            text.resize(at);
            break;
        case 5:  // a token anywhere
            text.insert(at, kTokens[Below(kTokens.size())]);
            break;
        case 6: {  // a number swapped for an edge value
            size_t start = text.find_first_of("-0123456789", at);
            if (start == std::string::npos) start = text.find_first_of("-0123456789");
            if (start == std::string::npos) break;
            size_t end = start + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '-' || text[end] == '+'))
                ++end;
            text.replace(start, end - start, kTokens[Below(10)]);
            break;
        }
        default: {  // a long string value
            const size_t quote = text.find('"', at);
            if (quote != std::string::npos) text.insert(quote + 1, std::string(300 + Below(5000), 'n'));
            break;
        }
    }
}
