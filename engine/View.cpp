#include "engine/View.h"

#include "engine/ViewCamera.h"

namespace Caelix {

View::View() : _camera(std::make_unique<Camera>()) {}

View::~View() = default;

}  // namespace Caelix
