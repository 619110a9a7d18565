/*
 * Holds the main menu tree as one constant table and answers lookups on it. Each row gives a name,
 * its parent's name, a title, a shortcut, a command key, an entry type, a profile bit mask and two
 * flags. On first use, Datos turns the rows into EntradaMenu values kept in table order, plus a
 * hash from name and a hash from key to their position. ArbolMenu, BuscarEntrada and
 * BuscarComandoPorClave all read that single copy. HabilitadaEnPerfil tests an entry's mask for a
 * profile, and a second table lists the direct-access codes that EntradaDeAccesoDirecto turns into
 * entry names.
 */
#include "shell/arbol_menu.h"

#include <QHash>

namespace pluva {
namespace {

// One row of the menu table as written in source, holding only literals and plain values. Datos
// converts each row to an EntradaMenu once.
struct Fila {
    // Name of the entry, indexed by porNombre; child rows name it in their padre field. If two
    // rows shared a name, the hash would keep the later one while the vector kept both.
    const char16_t* nombre;
    // Name of the enclosing Menu or Submenu row. It is empty for the top-level rows: the Menu
    // headers and the Salir command.
    const char16_t* padre;
    // Display text. In Qt's menu convention "&" marks the mnemonic letter, as in "&Selección".
    // Separator rows hold "-". Some report rows carry a key combination inside the title with
    // atajo left empty, so that text is part of the label only.
    const char16_t* titulo;
    // Shortcut in key-sequence text, such as "Ctrl+H" or "F9"; empty on most rows.
    const char16_t* atajo;
    // Command key, empty on menus, submenus, separators, the Ayuda commands and Salir. It does not
    // always equal the name without "Mnu": MnuDisRepSal has DisRepSdo and MnuAdmHerPrn has
    // AdmHerImpPre. Use BuscarComandoPorClave to go from a key to its row.
    const char16_t* clave;
    // Menu marks top-level headers, Submenu nested headers, Comando leaf actions (the top-level
    // Salir included) and Separador dividing lines. Datos copies it unchanged and does not branch
    // on it.
    TipoEntrada tipo;
    // Profile mask read by HabilitadaEnPerfil, bit n for profile n. 0x0EFC sets bits 2 to 7 and 9
    // to 11, 0x0038 only bits 3 to 5, 0x0100 only bit 8, and 0x3FFF all fourteen bits; separators
    // carry 0x0000. Bits are tested one by one, not as a range, so gaps occur: 0x0EFC is off at
    // profiles 0, 1, 8, 12 and 13.
    std::uint16_t perfiles;
    // Copied into EntradaMenu unchanged; false on the separator rows and on the three Ayuda rows.
    bool gobernada;
    // When set, HabilitadaEnPerfil decides profile 4 from admCt4 instead of the mask. It is set on
    // the Descargos (Saldo Variable) submenu and its Consumo Interno command, whose mask 0x0CE0
    // leaves bit 4 clear.
    bool condicionalCuarta;
};

// Profile bits: bit n = stage n (0-12), bit 13 = update phase.
const Fila kFilas[] = {
    {u"MnuSel", u"", u"&Selección", u"", u"", TipoEntrada::Menu, 0x1FFC, true, false},
    {u"MnuSelMed", u"MnuSel", u"Medicamentos", u"", u"", TipoEntrada::Submenu, 0x0EFC, true, false},
    {u"MnuSelMedEse", u"MnuSelMed", u"Medicamentos Esenciales", u"", u"SelMedEse", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelMedNoe", u"MnuSelMed", u"Medicamentos NO Esenciales", u"", u"SelMedNoe", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelIns", u"MnuSel", u"Insumos", u"", u"", TipoEntrada::Submenu, 0x0EFC, true, false},
    {u"MnuSelInsEse", u"MnuSelIns", u"Insumos Esenciales", u"", u"SelInsEse", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelInsNoe", u"MnuSelIns", u"Insumos NO Esenciales", u"", u"SelInsNoe", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelRea", u"MnuSel", u"Reactivos", u"", u"", TipoEntrada::Submenu, 0x0EFC, true, false},
    {u"MnuSelReaEse", u"MnuSelRea", u"Reactivos Esenciales", u"", u"SelReaEse", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelReaNoe", u"MnuSelRea", u"Reactivos NO Esenciales", u"", u"SelReaNoe", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelPre", u"MnuSel", u"Servicios", u"", u"", TipoEntrada::Submenu, 0x0EFC, true, false},
    {u"MnuSelPrePrs", u"MnuSelPre", u"Servicios (S)", u"", u"SelPrePrs", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelPrePrp", u"MnuSelPre", u"Servicios (P)", u"", u"SelPrePrp", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelPrg", u"MnuSel", u"Programas de Salud", u"", u"SelPrg", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelBqs", u"MnuSel", u"Botiquines", u"", u"SelBqs", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuSelLin1", u"MnuSel", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuSelRep", u"MnuSel", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FF8, true, false},
    {u"MnuSelRepSum", u"MnuSelRep", u"Lista de Selección de Suministros", u"", u"SelRepSum", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuSelRepPrs", u"MnuSelRep", u"Lista de Selección de Servicios (S)", u"", u"SelRepPrs", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuSelRepPrp", u"MnuSelRep", u"Lista de Selección de Servicios (P)", u"", u"SelRepPrp", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuSelRepPrg", u"MnuSelRep", u"Lista de Selección de Programas de Salud", u"", u"SelRepPrg", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuSelRepBqs", u"MnuSelRep", u"Lista de Selección de Botiquines", u"", u"SelRepBqs", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuSelGra", u"MnuSel", u"Gráficas", u"", u"SelGra", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuPro", u"", u"&Programación", u"", u"", TipoEntrada::Menu, 0x1F80, true, false},
    {u"MnuProCon", u"MnuPro", u"Consumo Histórico", u"Ctrl+H", u"ProCon", TipoEntrada::Comando, 0x0F80, true, false},
    {u"MnuProLin1", u"MnuPro", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuProRep", u"MnuPro", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1F80, true, false},
    {u"MnuProRepCon", u"MnuProRep", u"Consumo Histórico     Ctrl+Shift+H", u"", u"ProRepCon", TipoEntrada::Comando, 0x1F80, true, false},
    {u"MnuAdq", u"", u"Ad&quisición", u"", u"", TipoEntrada::Menu, 0x1F80, true, false},
    {u"MnuAdqCot", u"MnuAdq", u"Solicitud de Cotización", u"Ctrl+Q", u"AdqCot", TipoEntrada::Comando, 0x0F80, true, false},
    {u"MnuAdqLin", u"MnuAdq", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdqRep", u"MnuAdq", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1F80, true, false},
    {u"MnuAdqRepCot", u"MnuAdqRep", u"Solicitud de Cotización     Ctrl+Shift+Q", u"", u"AdqRepCot", TipoEntrada::Comando, 0x1F80, true, false},
    {u"MnuAlm", u"", u"&Almacenamiento", u"", u"", TipoEntrada::Menu, 0x1FF8, true, false},
    {u"MnuAlmEnt", u"MnuAlm", u"Entradas", u"Ctrl+E", u"AlmEnt", TipoEntrada::Comando, 0x0EF8, true, false},
    {u"MnuAlmPos", u"MnuAlm", u"Ajustes Positivos", u"Ctrl+O", u"AlmPos", TipoEntrada::Comando, 0x0EF8, true, false},
    {u"MnuAlmNeg", u"MnuAlm", u"Ajustes Negativos", u"Ctrl+N", u"AlmNeg", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAlmIni", u"MnuAlm", u"Inventario Físico Inicial", u"", u"AlmIni", TipoEntrada::Comando, 0x0038, true, false},
    {u"MnuAlmLin1", u"MnuAlm", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAlmRep", u"MnuAlm", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FF0, true, false},
    {u"MnuAlmRepEnt", u"MnuAlmRep", u"Entradas", u"", u"AlmRepEnt", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepPos", u"MnuAlmRep", u"Ajustes Positivos", u"", u"AlmRepPos", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepNeg", u"MnuAlmRep", u"Ajustes Negativos", u"", u"AlmRepNeg", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepIni", u"MnuAlmRep", u"Inventario Físico Inicial", u"", u"AlmRepIni", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepLin1", u"MnuAlmRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAlmRepGmo", u"MnuAlmRep", u"Gestión de Movimientos", u"", u"", TipoEntrada::Submenu, 0x1DF0, true, false},
    {u"MnuAlmRepGmoEnt", u"MnuAlmRepGmo", u"Entradas", u"", u"AlmRepGmoEnt", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepGmoPos", u"MnuAlmRepGmo", u"Ajutes Positivos", u"", u"AlmRepGmoPos", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepGmoNeg", u"MnuAlmRepGmo", u"Ajustes Negativos", u"", u"AlmRepGmoNeg", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepGmoCon", u"MnuAlmRepGmo", u"Consumos", u"", u"AlmRepGmoCon", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepGco", u"MnuAlmRep", u"Gestión de Costos", u"", u"", TipoEntrada::Submenu, 0x1DF0, true, false},
    {u"MnuAlmRepGcoEnt", u"MnuAlmRepGco", u"Entradas", u"", u"AlmRepGcoEnt", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepGcoPos", u"MnuAlmRepGco", u"Ajutes Positivos", u"", u"AlmRepGcoPos", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepGcoNeg", u"MnuAlmRepGco", u"Ajustes Negativos", u"", u"AlmRepGcoNeg", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepGcoCon", u"MnuAlmRepGco", u"Consumos", u"", u"AlmRepGcoCon", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepPmo", u"MnuAlmRep", u"Periodo de Movimientos", u"", u"", TipoEntrada::Submenu, 0x1DF0, true, false},
    {u"MnuAlmRepPmoEnt", u"MnuAlmRepPmo", u"Entradas", u"", u"AlmRepPmoEnt", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepPmoPos", u"MnuAlmRepPmo", u"Ajutes Positivos", u"", u"AlmRepPmoPos", TipoEntrada::Comando, 0x1DF0, true, false},
    {u"MnuAlmRepPmoNeg", u"MnuAlmRepPmo", u"Ajustes Negativos", u"", u"AlmRepPmoNeg", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepPmoCon", u"MnuAlmRepPmo", u"Consumos", u"", u"AlmRepPmoCon", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuAlmRepLin2", u"MnuAlmRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAlmRepSdo", u"MnuAlmRep", u"Saldos", u"", u"AlmRepSdo", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepLot", u"MnuAlmRep", u"Lotes", u"", u"AlmRepLot", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepCos", u"MnuAlmRep", u"Costos", u"", u"AlmRepCos", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepVid", u"MnuAlmRep", u"Vida Útil", u"", u"AlmRepVid", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAlmRepDis", u"MnuAlmRep", u"Disponibilidad", u"", u"AlmRepDis", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAlmRepInv", u"MnuAlmRep", u"Inventario Físico", u"", u"AlmRepInv", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepVen", u"MnuAlmRep", u"Fechas de Vencimiento", u"", u"AlmRepVen", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepLin3", u"MnuAlmRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAlmRepPro", u"MnuAlmRep", u"Proveedores", u"", u"AlmRepPro", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmRepRec", u"MnuAlmRep", u"Receptores", u"", u"AlmRepRec", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAlmRepRep", u"MnuAlmRep", u"Representantes", u"", u"AlmRepRep", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmGra", u"MnuAlm", u"Gráficas", u"", u"AlmGra", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuAlmCub", u"MnuAlm", u"Cubo Dinámico", u"", u"", TipoEntrada::Submenu, 0x1FF0, true, false},
    {u"MnuAlmCubMov", u"MnuAlmCub", u"Movimiento de Suministros", u"", u"AlmCubMov", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuDis", u"", u"&Distribución", u"", u"", TipoEntrada::Menu, 0x1FF0, true, false},
    {u"MnuDisDsv", u"MnuDis", u"Distribución Interna (Saldo Variable)", u"Ctrl+D", u"DisDsv", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuDisDsf", u"MnuDis", u"Distribución Interna (Saldo Fijo)", u"", u"DisDsf", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuDisDes", u"MnuDis", u"Descargos (Saldo Variable)", u"", u"", TipoEntrada::Submenu, 0x0CE0, true, true},
    {u"MnuDisDesFra", u"MnuDisDes", u"Consumo Interno                         Ctrl+F", u"", u"DisDesFra", TipoEntrada::Comando, 0x0CE0, true, true},
    {u"MnuDisDesLin1", u"MnuDisDes", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuDisDesRrs", u"MnuDisDes", u"Recetario/Recibo (S)", u"", u"DisDesRrs", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuDisDesRrp", u"MnuDisDes", u"Recatario/Recibo (P)", u"", u"DisDesRrp", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuDisDesRrv", u"MnuDisDes", u"Recetario/Recibo (V)", u"", u"DisDesRrv", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuDisDesLin2", u"MnuDisDes", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuDisDesNeg", u"MnuDisDes", u"Ajustes Negativos", u"", u"DisDesNeg", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuDisLin2", u"MnuDis", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuDisRep", u"MnuDis", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FE0, true, false},
    {u"MnuDisRepDsv", u"MnuDisRep", u"Distribución I. (Saldo Variable)    Shift+D", u"", u"DisRepDsv", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuDisRepDsf", u"MnuDisRep", u"Distribución I. (Saldo Fijo)           Shift+I", u"", u"DisRepDsf", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuDisRepFra", u"MnuDisRep", u"Consumo Interno                        Shift+F", u"", u"DisRepFra", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuDisRepRre", u"MnuDisRep", u"Recetario/Recibo (R/R)               Shift+L", u"", u"DisRepRre", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuDisRepNeg", u"MnuDisRep", u"Ajustes Negativos                       Shift+N", u"", u"DisRepNeg", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuDisRepSal", u"MnuDisRep", u"Saldos Distribución I. (SV)           Shift+S", u"", u"DisRepSdo", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuDisRepKar", u"MnuDisRep", u"Kárdex Distribución I. (SV)          Shift+K", u"", u"DisRepKar", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUso", u"", u"&Uso Racional", u"", u"", TipoEntrada::Menu, 0x1FF0, true, false},
    {u"MnuUsoRrs", u"MnuUso", u"Recetario/Recibo (S)", u"Ctrl+S", u"UsoRrs", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoRrp", u"MnuUso", u"Recetario/Recibo (P)", u"Ctrl+P", u"UsoRrp", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoRrv", u"MnuUso", u"Recetario/Recibo (V)", u"Ctrl+V", u"UsoRrv", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoPre", u"MnuUso", u"Servicios Complementarios", u"", u"", TipoEntrada::Submenu, 0x0EF0, true, false},
    {u"MnuUsoPreLab", u"MnuUsoPre", u"Laboratorio", u"", u"UsoPreLab", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoPreIma", u"MnuUsoPre", u"Imágenes y Gabinete", u"", u"UsoPreIma", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoPreSer", u"MnuUsoPre", u"Banco de Sangre", u"", u"UsoPreSer", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoPrePro", u"MnuUsoPre", u"Promoción de la Salud", u"", u"UsoPrePro", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoPreTra", u"MnuUsoPre", u"Traslados de Emergencia", u"", u"UsoPreTra", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuUsoLin2", u"MnuUso", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuUsoRep", u"MnuUso", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FE0, true, false},
    {u"MnuUsoRepRre", u"MnuUsoRep", u"Recetario/Recibo (R/R)             Ctrl+Shift+L", u"", u"UsoRepRre", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPdi", u"MnuUsoRep", u"Prescripción/Dispensación", u"", u"", TipoEntrada::Submenu, 0x1DE0, true, false},
    {u"MnuUsoRepPdiPre", u"MnuUsoRepPdi", u"Prestaciones", u"", u"UsoRepPdiPre", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPdiDia", u"MnuUsoRepPdi", u"Diagnósticos", u"", u"UsoRepPdiDia", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPdiSum", u"MnuUsoRepPdi", u"Suministros", u"", u"UsoRepPdiSum", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPre", u"MnuUsoRep", u"Servicios Complementarios", u"", u"", TipoEntrada::Submenu, 0x1DE0, true, false},
    {u"MnuUsoRepPreLab", u"MnuUsoRepPre", u"Laboratorio", u"", u"UsoRepPreLab", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPreIma", u"MnuUsoRepPre", u"Imágenes y Gabinete", u"", u"UsoRepPreIma", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPreSer", u"MnuUsoRepPre", u"Banco de Sangre", u"", u"UsoRepPreSer", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPrePro", u"MnuUsoRepPre", u"Promoción de la Salud", u"", u"UsoRepPrePro", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepPreTra", u"MnuUsoRepPre", u"Traslados de Emergencia", u"", u"UsoRepPreTra", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepLin1", u"MnuUsoRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuUsoRepRaa", u"MnuUsoRep", u"Reporte de Atenciones Agrupadas (RAA)", u"Ctrl+W", u"UsoRepRaa", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepRar", u"MnuUsoRep", u"Reporte de Atenciones Realizadas (RAR)", u"Ctrl+Z", u"UsoRepRar", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepTra", u"MnuUsoRep", u"Reporte de Transacciones (RT)", u"Ctrl+X", u"UsoRepTra", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepLin2", u"MnuUsoRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuUsoRepGat", u"MnuUsoRep", u"Gestión de Atenciones", u"", u"", TipoEntrada::Submenu, 0x1DE0, true, false},
    {u"MnuUsoRepGatPac", u"MnuUsoRepGat", u"Pacientes", u"", u"UsoRepGatPac", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGatPsr", u"MnuUsoRepGat", u"Prescriptores", u"", u"UsoRepGatPsr", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGatDsr", u"MnuUsoRepGat", u"Dispensadores", u"", u"UsoRepGatDsr", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGatPre", u"MnuUsoRepGat", u"Prestaciones", u"", u"UsoRepGatPre", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGatDia", u"MnuUsoRepGat", u"Diagnósticos", u"", u"UsoRepGatDia", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGco", u"MnuUsoRep", u"Gestión de Costos", u"", u"", TipoEntrada::Submenu, 0x1DE0, true, false},
    {u"MnuUsoRepGcoPac", u"MnuUsoRepGco", u"Pacientes", u"", u"UsoRepGcoPac", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGcoPsr", u"MnuUsoRepGco", u"Prescriptores", u"", u"UsoRepGcoPsr", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepGcoDsr", u"MnuUsoRepGco", u"Dispensadores", u"", u"UsoRepGcoDsr", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuUsoRepLin3", u"MnuUsoRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuUsoRepPac", u"MnuUsoRep", u"Lista de Pacientes", u"", u"UsoRepPac", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuUsoRepDia", u"MnuUsoRep", u"Lista de Diagnósticos", u"", u"UsoRepDia", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuUsoRepPsr", u"MnuUsoRep", u"Lista de Prescriptores", u"", u"UsoRepPsr", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuUsoRepDsr", u"MnuUsoRep", u"Lista de Dispensadores", u"", u"UsoRepDsr", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuUsoGra", u"MnuUso", u"Gráficas", u"", u"UsoGra", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuBex", u"", u"B&EXO", u"", u"", TipoEntrada::Menu, 0x1FF0, true, false},
    {u"MnuBexImm", u"MnuBex", u"Informe Mensual de Movimiento (IMM)", u"Ctrl+M", u"BexImm", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuBexRps", u"MnuBex", u"Reporte de Servicios Establecidos (REPES)", u"Ctrl+Y", u"BexRps", TipoEntrada::Comando, 0x0FE0, true, false},
    {u"MnuBexCpt", u"MnuBex", u"Consolidado de Pedido Trimestral (CPT)", u"Ctrl+T", u"BexCpt", TipoEntrada::Comando, 0x09C0, true, false},
    {u"MnuBexLin3", u"MnuBex", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuBexRep", u"MnuBex", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FF0, true, false},
    {u"MnuBexRepKar", u"MnuBexRep", u"Kárdex Valorado (KV)", u"Ctrl+K", u"BexRepKar", TipoEntrada::Comando, 0x1FF0, true, false},
    {u"MnuBexRepRre", u"MnuBexRep", u"Recetario/Recibo (R/R)", u"Ctrl+L", u"BexRepRre", TipoEntrada::Comando, 0x1DE0, true, false},
    {u"MnuBexRepLin1", u"MnuBexRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuBexRepImm", u"MnuBexRep", u"Informe Mensual de Movimiento (IMM)", u"Ctrl+I", u"BexRepImm", TipoEntrada::Comando, 0x1DC0, true, false},
    {u"MnuBexRepRps", u"MnuBexRep", u"Reporte de Servicios Establecidos (REPES)", u"Ctrl+R", u"BexRepRps", TipoEntrada::Comando, 0x1DC0, true, false},
    {u"MnuBexRepCpt", u"MnuBexRep", u"Consolidado de Pedido Trimestral (CPT)", u"Ctrl+C", u"BexRepCpt", TipoEntrada::Comando, 0x1980, true, false},
    {u"MnuBexRepLin2", u"MnuBexRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuBexRepImf", u"MnuBexRep", u"IMM por F. / Reposición (IMM-F)          Ctrl+Shift+I", u"", u"BexRepImf", TipoEntrada::Comando, 0x1DC0, true, false},
    {u"MnuBexRepCpf", u"MnuBexRep", u"CPT por F. / Reposición (CPT-F)          Ctrl+Shift+C", u"", u"BexRepCpf", TipoEntrada::Comando, 0x1980, true, false},
    {u"MnuBexRepLin3", u"MnuBexRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuBexRepMed", u"MnuBexRep", u"Meses de Existencia Disponible (MED)", u"", u"BexRepMed", TipoEntrada::Comando, 0x1F80, true, false},
    {u"MnuAdm", u"", u"Ad&ministración", u"", u"", TipoEntrada::Menu, 0x3FFF, true, false},
    {u"MnuAdmReg", u"MnuAdm", u"Registros", u"", u"", TipoEntrada::Submenu, 0x0FFF, true, false},
    {u"MnuAdmRegAdm", u"MnuAdmReg", u"Administrativos", u"", u"AdmRegAdm", TipoEntrada::Comando, 0x0FFE, true, false},
    {u"MnuAdmRegUsu", u"MnuAdmReg", u"Usuarios", u"", u"AdmRegUsu", TipoEntrada::Comando, 0x0FFF, true, false},
    {u"MnuAdmRegLin1", u"MnuAdmReg", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmRegPrg", u"MnuAdmReg", u"Programas de Salud", u"", u"AdmRegPrg", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuAdmRegMed", u"MnuAdmReg", u"Medicamentos NO Esenciales", u"", u"AdmRegMed", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuAdmRegIns", u"MnuAdmReg", u"Insumos NO Esenciales", u"", u"AdmRegIns", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuAdmRegRea", u"MnuAdmReg", u"Reactivos NO Esenciales", u"", u"AdmRegRea", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuAdmHer", u"MnuAdm", u"Herramientas", u"", u"", TipoEntrada::Submenu, 0x3FFE, true, false},
    {u"MnuAdmHerBac", u"MnuAdmHer", u"Back Up (Sistema PLUVA)", u"Ctrl+B", u"AdmHerBac", TipoEntrada::Comando, 0x2FFE, true, false},
    {u"MnuAdmHerExp", u"MnuAdmHer", u"Exportar Archivo de Consolidación (AC)", u"Ctrl+A", u"AdmHerExp", TipoEntrada::Comando, 0x19C0, true, false},
    {u"MnuAdmHerLin1", u"MnuAdmHer", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmHerPrn", u"MnuAdmHer", u"Importar Archivo de Prescripción (AP)", u"Ctrl+J", u"AdmHerImpPre", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmHerLis", u"MnuAdmHer", u"Importar Lista Externa (LE)", u"", u"AdmHerImpLis", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmHerLin2", u"MnuAdmHer", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmHerGes", u"MnuAdmHer", u"Abrir Gestión", u"", u"AdmHerGesAbr", TipoEntrada::Comando, 0x0100, true, false},
    {u"MnuAdmHerCer", u"MnuAdmHer", u"Abrir Gestiones Cerradas", u"Ctrl+G", u"AdmHerGesCer", TipoEntrada::Comando, 0x1E00, true, false},
    {u"MnuAdmHerLin3", u"MnuAdmHer", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmHerSal", u"MnuAdmHer", u"Control de Saldos (FIM/GAM)", u"", u"AdmHerSal", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmHerCon", u"MnuAdmHer", u"Configuraciones", u"F9", u"AdmHerCon", TipoEntrada::Comando, 0x0EF1, true, false},
    {u"MnuAdmAct", u"MnuAdm", u"Actualizaciones", u"", u"", TipoEntrada::Submenu, 0x2EFE, true, false},
    {u"MnuAdmActPar", u"MnuAdmAct", u"Parámetros", u"", u"AdmActPar", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActLin", u"MnuAdmAct", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmActMed", u"MnuAdmAct", u"Medicamentos Esenciales", u"", u"AdmActMed", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActIns", u"MnuAdmAct", u"Insumos Esenciales", u"", u"AdmActIns", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActRea", u"MnuAdmAct", u"Reactivos Esenciales", u"", u"AdmActRea", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActPre", u"MnuAdmAct", u"Servicios S", u"", u"AdmActPre", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActPrp", u"MnuAdmAct", u"Servicios P", u"", u"AdmActPrp", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActDia", u"MnuAdmAct", u"Diagnósticos", u"", u"AdmActDia", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActRed", u"MnuAdmAct", u"Redes de Salud", u"", u"AdmActRed", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActEqu", u"MnuAdmAct", u"Equivalencias", u"", u"AdmActEqu", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmActSup", u"MnuAdmAct", u"Supervisión Automática", u"", u"AdmActSup", TipoEntrada::Comando, 0x2EFE, true, false},
    {u"MnuAdmCla", u"MnuAdm", u"Clasificaciones", u"", u"", TipoEntrada::Submenu, 0x1FF8, true, false},
    {u"MnuAdmClaSum", u"MnuAdmCla", u"Suministros", u"", u"AdmClaSum", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuAdmClaPre", u"MnuAdmCla", u"Servicios", u"", u"AdmClaPre", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuAdmClaDia", u"MnuAdmCla", u"Diagnósticos", u"", u"AdmClaDia", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAdmClaPac", u"MnuAdmCla", u"Pacientes", u"", u"AdmClaPac", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAdmMod", u"MnuAdm", u"Modificaciones", u"", u"", TipoEntrada::Submenu, 0x1FFC, true, false},
    {u"MnuAdmModUsu", u"MnuAdmMod", u"Usuario", u"", u"AdmModUsu", TipoEntrada::Comando, 0x0FFC, true, false},
    {u"MnuAdmModPac", u"MnuAdmMod", u"Pacientes", u"", u"AdmModPac", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmModPsr", u"MnuAdmMod", u"Prescriptores", u"", u"AdmModPsr", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmModDsr", u"MnuAdmMod", u"Dispensadores", u"", u"AdmModDsr", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmModRep", u"MnuAdmMod", u"Representantes", u"", u"AdmModRep", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmModDia", u"MnuAdmMod", u"Diagnósticos", u"", u"AdmModDia", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmModPrg", u"MnuAdmMod", u"Programas de Salud", u"", u"AdmModPrg", TipoEntrada::Comando, 0x0EFC, true, false},
    {u"MnuAdmModPro", u"MnuAdmMod", u"Proveedores", u"", u"AdmModPro", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmModRec", u"MnuAdmMod", u"Receptores", u"", u"AdmModRec", TipoEntrada::Comando, 0x0EE0, true, false},
    {u"MnuAdmModSum", u"MnuAdmMod", u"Suministros", u"", u"AdmModSum", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmModLot", u"MnuAdmMod", u"Lotes", u"", u"AdmModLot", TipoEntrada::Comando, 0x0EF0, true, false},
    {u"MnuAdmModRre", u"MnuAdmMod", u"Recetario/Recibo", u"", u"AdmModRre", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModPre", u"MnuAdmMod", u"Servicios Complementarios", u"", u"", TipoEntrada::Submenu, 0x0CE0, true, false},
    {u"MnuAdmModPreLab", u"MnuAdmModPre", u"Laboratorio", u"", u"AdmModPreLab", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModPreIma", u"MnuAdmModPre", u"Imágenes y Gabinete", u"", u"AdmModPreIma", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModPreSer", u"MnuAdmModPre", u"Banco de Sangre", u"", u"AdmModPreSer", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModPrePro", u"MnuAdmModPre", u"Promoción de la Salud", u"", u"AdmModPrePro", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModPreTra", u"MnuAdmModPre", u"Traslados de Emergencia", u"", u"AdmModPreTra", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmModCla", u"MnuAdmMod", u"Clasificaciones", u"", u"", TipoEntrada::Submenu, 0x1FF8, true, false},
    {u"MnuAdmModClaSum", u"MnuAdmModCla", u"Suministros", u"", u"AdmModClaSum", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuAdmModClaPre", u"MnuAdmModCla", u"Servicios", u"", u"AdmModClaPre", TipoEntrada::Comando, 0x1FF8, true, false},
    {u"MnuAdmModClaDia", u"MnuAdmModCla", u"Diagnósticos", u"", u"AdmModClaDia", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAdmModClaPac", u"MnuAdmModCla", u"Pacientes", u"", u"AdmModClaPac", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAdmEli", u"MnuAdm", u"Eliminaciones", u"", u"", TipoEntrada::Submenu, 0x0FF8, true, false},
    {u"MnuAdmEliMov", u"MnuAdmEli", u"Movimiento de Suministros", u"", u"AdmEliMov", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmEliDsv", u"MnuAdmEli", u"Distribución Interna (Saldo Variable)", u"", u"AdmEliDsv", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmEliDsf", u"MnuAdmEli", u"Distribución Interna (Saldo Fijo)", u"", u"AdmEliDsf", TipoEntrada::Comando, 0x0CE0, true, false},
    {u"MnuAdmRef", u"MnuAdm", u"Referencias", u"", u"", TipoEntrada::Submenu, 0x1FFE, true, false},
    {u"MnuAdmRefMed", u"MnuAdmRef", u"Lista de Medicamentos Esenciales", u"", u"AdmRefMed", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefIns", u"MnuAdmRef", u"Lista de Insumos Esenciales", u"", u"AdmRefIns", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefRea", u"MnuAdmRef", u"Lista de Reactivos Esenciales", u"", u"AdmRefRea", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefPrs", u"MnuAdmRef", u"Lista de Servicios (S)", u"", u"AdmRefPrs", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefPrp", u"MnuAdmRef", u"Lista de Servicios (P)", u"", u"AdmRefPrp", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefDia", u"MnuAdmRef", u"Lista de Diagnósticos", u"", u"AdmRefDia", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefPrg", u"MnuAdmRef", u"Lista de Programas de Salud", u"", u"AdmRefPrg", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefBqs", u"MnuAdmRef", u"Lista de Botiquines", u"", u"AdmRefBqs", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefEst", u"MnuAdmRef", u"Lista de Establecimientos de Salud", u"", u"AdmRefEst", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefMun", u"MnuAdmRef", u"Lista de Municipios", u"", u"AdmRefMun", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefCoo", u"MnuAdmRef", u"Lista de Coordinaciones de Red", u"", u"AdmRefCoo", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmRefEqu", u"MnuAdmRef", u"Lista de Equivalencias", u"", u"AdmRefEqu", TipoEntrada::Comando, 0x1FFE, true, false},
    {u"MnuAdmInd", u"MnuAdm", u"Indicadores PLUVA", u"", u"AdmInd", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAdmAce", u"MnuAdm", u"Acerca del Sistema PLUVA", u"", u"AdmAce", TipoEntrada::Comando, 0x3FFF, true, false},
    {u"MnuAdmLin1", u"MnuAdm", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmRep", u"MnuAdm", u"Reportes", u"", u"", TipoEntrada::Submenu, 0x1FFC, true, false},
    {u"MnuAdmRepAdm", u"MnuAdmRep", u"Administrativos", u"", u"AdmRepAdm", TipoEntrada::Comando, 0x1FFC, true, false},
    {u"MnuAdmRepPrg", u"MnuAdmRep", u"Lista de Programas de Salud", u"", u"AdmRepPrg", TipoEntrada::Comando, 0x1FFC, true, false},
    {u"MnuAdmRepSum", u"MnuAdmRep", u"Lista de Suministros NO Esenciales", u"", u"AdmRepSum", TipoEntrada::Comando, 0x1FFC, true, false},
    {u"MnuAdmRepGes", u"MnuAdmRep", u"Lista de Gestiones Cerradas", u"", u"AdmRepGes", TipoEntrada::Comando, 0x1F00, true, false},
    {u"MnuAdmRepMod", u"MnuAdmRep", u"Lista de Modificaciones y Eliminaciones", u"", u"AdmRepMod", TipoEntrada::Comando, 0x1FFC, true, false},
    {u"MnuAdmRepLin", u"MnuAdmRep", u"-", u"", u"", TipoEntrada::Separador, 0x0000, false, false},
    {u"MnuAdmRepSal", u"MnuAdmRep", u"Control de Saldos (FIM/GAM)", u"", u"AdmRepSal", TipoEntrada::Comando, 0x1FE0, true, false},
    {u"MnuAyu", u"", u"Ayuda", u"", u"", TipoEntrada::Menu, 0x0000, false, false},
    {u"MnuAyuAyu", u"MnuAyu", u"Módulo de Ayuda PLUVA", u"F1", u"", TipoEntrada::Comando, 0x0000, false, false},
    {u"MnuAyuRep", u"MnuAyu", u"Reportar Error/Sugerencia", u"F7", u"", TipoEntrada::Comando, 0x0000, false, false},
    {u"MnuSal", u"", u"Sali&r", u"", u"", TipoEntrada::Comando, 0x3FFF, true, false},
};

// Direct-access codes, in the order CodigosAccesoDirecto returns them. Most are command keys of
// rows whose name is "Mnu" plus the code. SelPrePre and SelRepPre name no row and are mapped by
// hand in EntradaDeAccesoDirecto.
const char16_t* const kCodigos[] = {
    u"SelMedEse",
    u"SelMedNoe",
    u"SelInsEse",
    u"SelInsNoe",
    u"SelReaEse",
    u"SelReaNoe",
    u"SelPrePre",
    u"SelPrePrp",
    u"SelRepSum",
    u"SelRepPre",
    u"SelRepPrp",
    u"SelGra",
    u"AlmIni",
    u"AlmRepEnt",
    u"AlmRepPos",
    u"AlmRepNeg",
    u"AlmRepIni",
    u"AlmRepGmoEnt",
    u"AlmRepGmoPos",
    u"AlmRepGmoNeg",
    u"AlmRepGmoCon",
    u"AlmRepPmoEnt",
    u"AlmRepPmoPos",
    u"AlmRepPmoNeg",
    u"AlmRepPmoCon",
    u"AlmRepGcoEnt",
    u"AlmRepGcoPos",
    u"AlmRepGcoNeg",
    u"AlmRepGcoCon",
    u"AlmRepSdo",
    u"AlmRepLot",
    u"AlmRepCos",
    u"AlmRepVid",
    u"AlmRepDis",
    u"AlmRepInv",
    u"AlmRepVen",
    u"AlmRepPro",
    u"AlmRepRec",
    u"AlmRepRep",
    u"AlmGra",
    u"AlmCubMov",
    u"UsoPreLab",
    u"UsoPreIma",
    u"UsoPreSer",
    u"UsoPrePro",
    u"UsoPreTra",
    u"UsoRepPdiPre",
    u"UsoRepPdiDia",
    u"UsoRepPdiSum",
    u"UsoRepPreLab",
    u"UsoRepPreIma",
    u"UsoRepPreSer",
    u"UsoRepPrePro",
    u"UsoRepPreTra",
    u"UsoRepGatPac",
    u"UsoRepGatPsr",
    u"UsoRepGatDsr",
    u"UsoRepGatPre",
    u"UsoRepGatDia",
    u"UsoRepGcoPac",
    u"UsoRepGcoPsr",
    u"UsoRepGcoDsr",
    u"UsoRepPac",
    u"UsoRepDia",
    u"UsoRepPsr",
    u"UsoRepDsr",
    u"UsoGra",
    u"BexRepMed",
    u"AdmRegMed",
    u"AdmRegIns",
    u"AdmRegRea",
    u"AdmHerCon",
    u"AdmClaSum",
    u"AdmClaPre",
    u"AdmClaDia",
    u"AdmClaPac",
    u"AdmModUsu",
    u"AdmModPac",
    u"AdmModPsr",
    u"AdmModDsr",
    u"AdmModRep",
    u"AdmModDia",
    u"AdmModPro",
    u"AdmModRec",
    u"AdmModSum",
    u"AdmModLot",
    u"AdmModRre",
    u"AdmModPreLab",
    u"AdmModPreIma",
    u"AdmModPreSer",
    u"AdmModPrePro",
    u"AdmModPreTra",
    u"AdmModClaSum",
    u"AdmModClaPre",
    u"AdmModClaDia",
    u"AdmEliMov",
    u"AdmEliDsv",
    u"AdmEliDsf",
    u"AdmRefMed",
    u"AdmRefIns",
    u"AdmRefRea",
    u"AdmRefPrs",
    u"AdmRefPrp",
    u"AdmRefDia",
    u"AdmRefEst",
    u"AdmRefMun",
    u"AdmRefCoo",
    u"AdmRefEqu",
};

// The converted table: entries in table order, plus name and key hashes whose values are positions
// in entradas.
struct Indices {
    std::vector<EntradaMenu> entradas;
    QHash<QString, int> porNombre;
    // Only rows with a non-empty key are indexed here.
    QHash<QString, int> porClave;
};

// Builds the indexes on the first call and returns the same object afterwards. C++ runs the
// initialiser of a function-local static once, even when first calls run concurrently. Nothing
// modifies the object afterwards, so references and pointers into entradas stay valid for the rest
// of the program.
const Indices& Datos() {
    static const Indices datos = [] {
        Indices d;
        // Rows are taken in table order, which fixes both the order ArbolMenu returns and the
        // positions stored in the hashes.
        for (const Fila& f : kFilas) {
            EntradaMenu e;
            // fromUtf16 without a size reads up to the terminating zero of each literal.
            e.nombre = QString::fromUtf16(f.nombre);
            e.padre = QString::fromUtf16(f.padre);
            e.titulo = QString::fromUtf16(f.titulo);
            e.atajo = QString::fromUtf16(f.atajo);
            e.clave = QString::fromUtf16(f.clave);
            e.tipo = f.tipo;
            e.perfiles = f.perfiles;
            e.gobernada = f.gobernada;
            e.condicionalCuarta = f.condicionalCuarta;
            // size() read before push_back is the index the entry is about to get: the first row
            // gets 0, the tenth gets 9.
            d.porNombre.insert(e.nombre, int(d.entradas.size()));
            // Menus, submenus, separators and key-less commands can therefore be found only by
            // name, never by key.
            if (!e.clave.isEmpty()) d.porClave.insert(e.clave, int(d.entradas.size()));
            d.entradas.push_back(e);
        }
        return d;
    }();
    return datos;
}

} // namespace

// The whole tree as a flat list in table order; the hierarchy lives only in each entry's padre
// field.
const std::vector<EntradaMenu>& ArbolMenu() { return Datos().entradas; }

// Name lookup through porNombre, matched exactly. An unknown name gives nullptr; a known one gives
// a pointer into the shared vector.
const EntradaMenu* BuscarEntrada(const QString& nombre) {
    const auto it = Datos().porNombre.constFind(nombre);
    return it == Datos().porNombre.constEnd() ? nullptr : &Datos().entradas[*it];
}

// Key lookup: "DisRepSdo" gives the MnuDisRepSal entry and "AdmHerImpPre" gives MnuAdmHerPrn. An
// unknown key gives nullptr.
const EntradaMenu* BuscarComandoPorClave(const QString& clave) {
    const auto it = Datos().porClave.constFind(clave);
    return it == Datos().porClave.constEnd() ? nullptr : &Datos().entradas[*it];
}

// Decides whether an entry is on for a profile in three steps. An out-of-range profile is off,
// profile 4 follows admCt4 for entries with condicionalCuarta, and anything else follows the mask
// bit.
bool HabilitadaEnPerfil(const EntradaMenu& entrada, int perfil, int admCt4) {
    // Negative profiles and any profile above PerfilActualizacion are off, whatever the mask says.
    if (perfil < 0 || perfil > PerfilActualizacion) return false;
    // For MnuDisDes at profile 4 the answer is admCt4 == 1, even though bit 4 of its 0x0CE0 mask
    // is clear. Any admCt4 other than 1 turns it off. Other profiles of the same entry fall
    // through to the mask.
    if (entrada.condicionalCuarta && perfil == 4) return admCt4 == 1;
    // Shifts the wanted bit down and keeps only it: 0x1FFC at profile 3 gives (0x1FFC >> 3) & 1 =
    // 1, so the entry is on. At profile 1 it gives 0, off. A separator's 0x0000 is off for every
    // profile.
    return (entrada.perfiles >> perfil) & 1u;
}

// Converted on the first call and kept, in kCodigos order.
const QStringList& CodigosAccesoDirecto() {
    static const QStringList codigos = [] {
        QStringList l;
        // Each code becomes one list element, so the list has exactly as many entries as kCodigos.
        for (const char16_t* c : kCodigos) l << QString::fromUtf16(c);
        return l;
    }();
    return codigos;
}

// Turns a direct-access code into the name of its menu entry: "AlmRepSdo" gives "MnuAlmRepSdo".
QString EntradaDeAccesoDirecto(const QString& codigo) {
    // A code not in the list, including a case variant such as "almrepsdo", gives an empty
    // QString, so callers test isEmpty().
    if (!CodigosAccesoDirecto().contains(codigo)) return {};  // exact, case-sensitive
    // The two codes whose "Mnu" form names no row go to the S service entries instead: "SelPrePre"
    // to "MnuSelPrePrs", and "SelRepPre" to "MnuSelRepPrs".
    if (codigo == QLatin1String("SelPrePre")) return QStringLiteral("MnuSelPrePrs");
    if (codigo == QLatin1String("SelRepPre")) return QStringLiteral("MnuSelRepPrs");
    // Every other listed code only gains the prefix. The result is not checked against the table
    // here, so it should be passed to BuscarEntrada and the returned pointer tested before use.
    return QStringLiteral("Mnu") + codigo;
}

} // namespace pluva
