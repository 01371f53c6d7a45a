#include "platform/FileIdentity.h"

#include <functional>

namespace vorlith {

std::size_t FileIdentityHash::operator()(const FileIdentity& identity) const noexcept {
    // Files of one volume differ in their index only; the volume is mixed in for the rest.
    const std::hash<std::uint64_t> hash;
    return hash(identity.Index) ^ (hash(identity.Volume) * 0x9E3779B97F4A7C15ull);
}

}  // namespace vorlith
