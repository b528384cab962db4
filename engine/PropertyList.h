// XML property lists ("<plist><dict><key>..</key><string>..</string></dict></plist>").
//
// dict -> dictionary, array -> array, string/data/date -> string, integer -> integer,
// real -> real, true/false -> bool. A malformed list (bad XML, a key without a value, an
// unknown element, a bad number, nesting deeper than 256) logs one error and reads as null.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Value.h"

namespace engine {

namespace plist {

// The root value of a property list in memory; `what` names the source in the log.
Value parse(const char* data, size_t len, const std::string& what = "memory");
// The root value of the asset `name`; null (logged) when missing or malformed.
Value readFile(const std::string& name);
// The root as a dictionary or array; empty when missing, malformed or of the other kind.
ValueMap readDictionary(const std::string& name);
ValueVector readArray(const std::string& name);

}  // namespace plist

}  // namespace engine
