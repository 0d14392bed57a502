/*
 * Supplies the names and numbers of the Visibility values for engine reflection.
 */
#include "game/shop/Visibility.h"

const engine::EnumTable& engine::EnumTraits<OrvanePackages::Tech::Structure::Visibility>::Table() {
    static const engine::EnumTable table{
        {{"Hidden", 0}, {"FadingIn", 1}, {"Visible", 2}, {"FadingOut", 3}}};
    return table;
}
