#pragma once

namespace tsr {

// What the progress of a character and that of a support have in common.
class GenericProgressData {
public:
    virtual ~GenericProgressData() = default;

protected:
    GenericProgressData() = default;
    GenericProgressData(const GenericProgressData&) = default;
    GenericProgressData& operator=(const GenericProgressData&) = default;
};

}  // namespace tsr
