// Lighting: the light files and the light of the world view.
#pragma once

// Opens "light.mul" and "lightidx.mul"; the exit list closes them.
void OpenLightFiles();
void CloseLightFiles();
