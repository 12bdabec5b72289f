#pragma once

namespace platform::ui {

// What a layout wants of one object along one axis.
struct LayoutSizes
{
    float min { 0 };
    float preferred { 0 };
    float flexible { 0 };
};

}
