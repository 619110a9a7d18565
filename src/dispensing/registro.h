#pragma once

namespace pluva {

// Registers the dispensing windows by window key (called once at start-up): the
// prescription/receipt window under "UsoRrs", "UsoRrp", "UsoRrv", "DisDesRrs", "DisDesRrp"
// and "DisDesRrv"; the complementary-services window under "UsoPreLab", "UsoPreIma",
// "UsoPreSer", "UsoPrePro" and their modification keys "AdmModPreLab" … "AdmModPrePro";
// the transfer window under "UsoPreTra" and "AdmModPreTra"; and the complementary-services
// print view under "UsoRepPreLab" … "UsoRepPreTra".
void RegistrarVentanasDispensacion();

} // namespace pluva
