#include "platform/base/maths/Matrix4x4.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace Zarn::Platform {
namespace {

Matrix4x4 FromLibrary(const glm::mat4& matrix) {
    Matrix4x4 result;
    std::copy_n(glm::value_ptr(matrix), result.cells.size(), result.cells.begin());
    return result;
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3{scale.x, 0, 0};
    const Vector3 y = rotation * Vector3{0, scale.y, 0};
    const Vector3 z = rotation * Vector3{0, 0, scale.z};
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, translation.x, translation.y, translation.z, 1}};
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 matrix = glm::make_mat4(cells.data());
    return FromLibrary(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const float w = cells[3] * point.x + cells[7] * point.y + cells[11] * point.z + cells[15];
    return w == 0 ? Vector3::zero() : MultiplyAffine(point) / w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    return FromLibrary(glm::make_mat4(cells.data()) * glm::make_mat4(other.cells.data()));
}

}  // namespace Zarn::Platform
