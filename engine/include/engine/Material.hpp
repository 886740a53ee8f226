#pragma once
#include <string>

namespace engine {

class Material {
public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine
