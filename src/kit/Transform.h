#pragma once
// The transform of a display object: its matrix (made from x, y, scale and rotation) and its
// colour transform. Reads return copies; write a changed copy back to apply it.
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"

namespace kit {

class DisplayObject;

class Transform {
public:
    explicit Transform(DisplayObject* owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    ColorTransform get_colorTransform() const { return _colorTransform; }
    void set_colorTransform(const ColorTransform& ct) { _colorTransform = ct; }

    // The owner's own matrix in its parent's space.
    Matrix get_matrix() const;
    // Sets x, y, scaleX, scaleY and rotation from the matrix (skew is not kept).
    void set_matrix(const Matrix& m);

    // From the owner's space to the stage (or the top of its tree when it is off stage).
    Matrix get_concatenatedMatrix() const;
    // The colour transforms of the owner and its ancestors combined, alpha included.
    ColorTransform get_concatenatedColorTransform() const;

private:
    DisplayObject* _owner;
    ColorTransform _colorTransform;
};

}  // namespace kit
