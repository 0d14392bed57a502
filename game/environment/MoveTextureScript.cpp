/*
 * Slides a texture by changing the offset of a private material copy. Start makes the copy and
 * records the original tiling; until then MoveTexture does nothing.
 */
#include "game/environment/MoveTextureScript.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void MoveTextureScript::Start() {
    if (!ObjectMeshRenderer) ObjectMeshRenderer = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = ObjectMeshRenderer.get();
    if (!renderer || !renderer->sharedMaterial()) return;
    // Changing the shared material itself would alter the other objects that use it.
    MaterialCopy = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    const engine::Vector4 st = MaterialCopy->GetVector("_MainTex_ST");
    InitTiling = engine::Vector2(st.x, st.y);
    MaterialCopy->SetTextureScale(InitTiling.x, InitTiling.y * Tiling);
    renderer->SetMaterial(MaterialCopy);
}

void MoveTextureScript::MoveTexture(float Lengh) {
    if (!MaterialCopy) return;
    const engine::Vector4 st = MaterialCopy->GetVector("_MainTex_ST");
    // In this vector x and y are the tiling, z and w the offset. With a tiling of 2, an offset of
    // 99.5 and a Lengh of 0.5, y reaches 100.5 and wraps to 0.5.
    float y = st.w + InitTiling.y * Lengh;
    // Far offsets lose float precision; the texture repeats, so a whole step changes nothing.
    if (y > 100.0f) y -= 100.0f;
    MaterialCopy->SetTextureOffset(st.z, y);
}
