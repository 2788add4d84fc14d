// Templates of the NAV9 status, Setup and GPI windows.
#pragma once

void RegisterNAV9StatusResources();
void RegisterNAV9SetupResources();
void RegisterNAV9GpiResources();
