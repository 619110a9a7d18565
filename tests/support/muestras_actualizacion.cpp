/*
 * Builds the sample update set in memory from fixed rows and writes it out as exchange files of
 * the update layout. Private builders each return the rows of one table, and Construir assembles
 * them into Muestra records. MuestrasActualizacion builds that vector once and keeps it, and
 * MuestraPorClave and EscribirMuestrasActualizacion read only from it.
 * EscribirArchivoActualizacion does the writing: it recreates the file, then fills the header and
 * the rows inside one transaction, matching each row's values to the layout's columns by position.
 */
#include "support/muestras_actualizacion.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "core/basedatos.h"

namespace pluva::muestras {
namespace {

using Filas = std::vector<QVariantList>;

// Version dates of the sample set: the parameters file requires exactly these.
const QDate FechaParametros(2026, 11, 15);
// Each date constant feeds a sample's ActFch and, except FechaPrograma, its row in
// TblActualizaciones of the parameters file, so the two always come from one value.
const QDate FechaMedicamentos(2026, 10, 1);
const QDate FechaInsumos(2026, 10, 1);
const QDate FechaReactivos(2026, 10, 1);
const QDate FechaServicios(2026, 9, 15);
const QDate FechaPrograma(2026, 9, 20);
const QDate FechaDiagnosticos(2026, 7, 1);
const QDate FechaRedes(2026, 8, 1);
const QDate FechaEquivalencias(2026, 10, 15);
const QDate FechaSupervision(2026, 6, 1);

// Rows of TblMovimientos: code, name, abbreviation, then a group number with its group name (1
// entries, 2 positive adjustments, 3 outputs and consumption, 4 negative adjustments). A flag set
// only on code 20 and a description follow. Codes share the tens digit of their group, except 11,
// which belongs to group 3.
Filas Movimientos() {
    return {
        {10, "ENTRADA ORDINARIA", "ENT", 1, "ENTRADAS", 0, "Entrada de suministros al almacén"},
        {11, "DISTRIBUCIÓN A BOTIQUÍN", "DBO", 3, "SALIDAS Y CONSUMOS", 0, "Distribución de suministros a botiquines"},
        {20, "INVENTARIO INICIAL", "INI", 2, "AJUSTES POSITIVOS", 1, "Inventario físico inicial o de apertura"},
        {21, "AJUSTE POSITIVO POR DONACIÓN", "APD", 2, "AJUSTES POSITIVOS", 0, "Donación recibida"},
        {22, "AJUSTE POSITIVO POR TRANSFERENCIA", "APT", 2, "AJUSTES POSITIVOS", 0, "Transferencia recibida de otro establecimiento"},
        {28, "AJUSTE POSITIVO DE CORRECCIÓN", "APC", 2, "AJUSTES POSITIVOS", 0, "Corrección de lotes con saldo negativo"},
        {30, "RECETA/RECIBO DEL ALMACÉN", "REC", 3, "SALIDAS Y CONSUMOS", 0, "Dispensación desde el almacén"},
        {31, "RECETA/RECIBO DE BOTIQUÍN", "REB", 3, "SALIDAS Y CONSUMOS", 0, "Dispensación desde un botiquín"},
        {32, "CONSUMO INTERNO", "CIN", 3, "SALIDAS Y CONSUMOS", 0, "Consumo interno de los servicios"},
        {33, "SERVICIO COMPLEMENTARIO", "SCO", 3, "SALIDAS Y CONSUMOS", 0, "Registro de servicios complementarios"},
        {40, "AJUSTE NEGATIVO POR VENCIMIENTO", "ANV", 4, "AJUSTES NEGATIVOS", 0, "Baja de suministros vencidos"},
        {41, "AJUSTE NEGATIVO POR PÉRDIDA", "ANP", 4, "AJUSTES NEGATIVOS", 0, "Pérdida o deterioro"},
        {44, "AJUSTE NEGATIVO DE CORRECCIÓN", "ANC", 4, "AJUSTES NEGATIVOS", 0, "Corrección de lotes con saldo negativo"},
    };
}

// Medicine rows: code, name, form, strength, price as text and a last value from 1 to 3. These
// codes are the ones the services relations, equivalences, supervision questions and the
// prescriptions sample refer to, so changing one breaks those links.
Filas Medicamentos() {
    return {
        {"M01001", "PARACETAMOL", "TABLETA", "500 mg", "0.12", "1"},
        {"M01002", "PARACETAMOL", "JARABE", "120 mg/5 mL", "1.80", "1"},
        {"M01003", "IBUPROFENO", "TABLETA", "400 mg", "0.15", "1"},
        {"M01004", "AMOXICILINA", "CÁPSULA", "500 mg", "0.35", "1"},
        {"M01005", "AMOXICILINA", "POLVO PARA SUSPENSIÓN ORAL", "250 mg/5 mL", "4.50", "1"},
        {"M01006", "COTRIMOXAZOL", "TABLETA", "800 mg + 160 mg", "0.20", "1"},
        {"M01007", "METRONIDAZOL", "TABLETA", "500 mg", "0.18", "1"},
        {"M01008", "SALES DE REHIDRATACIÓN ORAL", "POLVO PARA SOLUCIÓN ORAL", "27.9 g", "0.90", "1"},
        {"M01009", "SULFATO FERROSO", "TABLETA", "200 mg", "0.05", "1"},
        {"M01010", "ÁCIDO FÓLICO", "TABLETA", "5 mg", "0.04", "1"},
        {"M01011", "OMEPRAZOL", "CÁPSULA", "20 mg", "0.22", "1"},
        {"M01012", "LORATADINA", "TABLETA", "10 mg", "0.10", "1"},
        {"M01013", "SALBUTAMOL", "AEROSOL PARA INHALACIÓN", "100 mcg/dosis", "18.00", "1"},
        {"M01014", "ENALAPRIL", "TABLETA", "10 mg", "0.09", "1"},
        {"M01015", "METFORMINA", "TABLETA", "850 mg", "0.11", "1"},
        {"M01016", "OXITOCINA", "SOLUCIÓN INYECTABLE", "10 UI/mL", "3.20", "1"},
        {"M01017", "GENTAMICINA", "SOLUCIÓN INYECTABLE", "80 mg/2 mL", "1.50", "2"},
        {"M01018", "CEFTRIAXONA", "POLVO PARA INYECTABLE", "1 g", "6.80", "2"},
        {"M01019", "DEXAMETASONA", "SOLUCIÓN INYECTABLE", "4 mg/mL", "2.10", "2"},
        {"M01020", "DIAZEPAM", "SOLUCIÓN INYECTABLE", "10 mg/2 mL", "2.40", "2"},
        {"M01021", "LIDOCAÍNA", "SOLUCIÓN INYECTABLE", "2 %", "5.60", "1"},
        {"M01022", "CLORURO DE SODIO", "SOLUCIÓN PARA INFUSIÓN", "0.9 % 1000 mL", "9.50", "1"},
        {"M01023", "DEXTROSA", "SOLUCIÓN PARA INFUSIÓN", "5 % 1000 mL", "9.80", "1"},
        {"M01024", "MEBENDAZOL", "TABLETA MASTICABLE", "500 mg", "0.60", "1"},
        {"M01025", "ZINC", "TABLETA DISPERSABLE", "20 mg", "0.08", "1"},
        {"M01026", "VITAMINA A", "CÁPSULA BLANDA", "200000 UI", "0.30", "1"},
        {"M01027", "CLOTRIMAZOL", "CREMA", "1 % 20 g", "4.20", "1"},
        {"M01028", "MORFINA", "SOLUCIÓN INYECTABLE", "10 mg/mL", "7.40", "3"},
        {"M01029", "ATORVASTATINA", "TABLETA", "20 mg", "0.45", "2"},
        {"M01030", "INSULINA HUMANA NPH", "SUSPENSIÓN INYECTABLE", "100 UI/mL 10 mL", "48.00", "2"},
    };
}

// Supply rows in the same column order as the medicines. The I02 codes are those used by the
// services relations, the monitoring sets and the prescriptions sample.
Filas Insumos() {
    return {
        {"I02001", "ALGODÓN HIDRÓFILO", "PAQUETE", "500 g", "12.50", "1"},
        {"I02002", "GASA ESTÉRIL", "SOBRE", "10 cm x 10 cm", "0.80", "1"},
        {"I02003", "JERINGA DESCARTABLE", "UNIDAD", "5 mL con aguja 21G", "0.40", "1"},
        {"I02004", "JERINGA DESCARTABLE", "UNIDAD", "10 mL con aguja 21G", "0.55", "1"},
        {"I02005", "GUANTES DE EXAMEN", "CAJA", "100 unidades talla M", "28.00", "1"},
        {"I02006", "GUANTES QUIRÚRGICOS ESTÉRILES", "PAR", "talla 7 1/2", "2.30", "1"},
        {"I02007", "CATÉTER INTRAVENOSO", "UNIDAD", "20G", "3.10", "1"},
        {"I02008", "EQUIPO DE VENOCLISIS", "UNIDAD", "adulto", "3.80", "1"},
        {"I02009", "ESPARADRAPO", "ROLLO", "5 cm x 4.5 m", "6.20", "1"},
        {"I02010", "VENDA ELÁSTICA", "ROLLO", "10 cm x 4.5 m", "5.40", "1"},
        {"I02011", "SUTURA DE SEDA", "SOBRE", "2/0 con aguja", "7.90", "2"},
        {"I02012", "SONDA VESICAL FOLEY", "UNIDAD", "16 Fr", "9.70", "2"},
        {"I02013", "BARBIJO QUIRÚRGICO", "CAJA", "50 unidades", "22.00", "1"},
        {"I02014", "ALCOHOL ETÍLICO", "FRASCO", "70 % 1000 mL", "15.00", "1"},
        {"I02015", "TERMÓMETRO DIGITAL", "UNIDAD", "uso clínico", "18.50", "1"},
        {"I02016", "BOLSA COLECTORA DE ORINA", "UNIDAD", "2000 mL", "4.60", "2"},
        {"I02017", "LANCETA ESTÉRIL", "CAJA", "100 unidades", "16.00", "1"},
        {"I02018", "CINTA UMBILICAL", "SOBRE", "estéril", "1.20", "1"},
    };
}

// Reagent rows, shaped like medicines and supplies. No other table of the set refers to the R03
// codes.
Filas Reactivos() {
    return {
        {"R03001", "REACTIVO PARA GLUCOSA", "FRASCO", "100 determinaciones", "95.00", "1"},
        {"R03002", "REACTIVO PARA CREATININA", "FRASCO", "100 determinaciones", "110.00", "2"},
        {"R03003", "REACTIVO PARA UREA", "FRASCO", "100 determinaciones", "105.00", "2"},
        {"R03004", "PRUEBA RÁPIDA DE EMBARAZO", "CAJA", "25 pruebas", "60.00", "1"},
        {"R03005", "TIRAS REACTIVAS DE ORINA", "FRASCO", "100 tiras", "85.00", "1"},
        {"R03006", "COLORANTE DE GRAM", "JUEGO", "4 x 250 mL", "140.00", "2"},
        {"R03007", "SUERO ANTI A", "FRASCO", "10 mL", "45.00", "2"},
        {"R03008", "SUERO ANTI B", "FRASCO", "10 mL", "45.00", "2"},
        {"R03009", "SUERO ANTI D", "FRASCO", "10 mL", "52.00", "2"},
        {"R03010", "PRUEBA RÁPIDA DE MALARIA", "CAJA", "25 pruebas", "150.00", "1"},
        {"R03011", "REACTIVO PARA HEMOGLOBINA", "FRASCO", "250 determinaciones", "120.00", "1"},
        {"R03012", "ACEITE DE INMERSIÓN", "FRASCO", "100 mL", "38.00", "2"},
    };
}

// In every row, PreTip and PreSts repeat the hundreds digit of PreCod (S201 gives 2). FinId is 1
// and PrgId 0 in every row, which sets these services apart from the programme's. GruCod points
// into TblGrupos and TipCod into TblTipos of the same file, and NivCod is text, like the
// TblNiveles codes.
Filas PrestacionesFuente1() {
    // PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, GruCod, TipCod, NivCod
    return {
        {"S101", 1, 1, 0, "CONSULTA EXTERNA DE MEDICINA GENERAL", "35", 1, 0, 1, 1, "1"},
        {"S102", 1, 1, 0, "CONSULTA EXTERNA PEDIÁTRICA", "40", 1, 0, 1, 2, "1"},
        {"S103", 1, 1, 0, "CONTROL PRENATAL", "30", 1, 0, 1, 1, "1"},
        {"S104", 1, 1, 0, "ATENCIÓN DE PARTO NORMAL", "450", 1, 0, 1, 1, "1"},
        {"S105", 1, 1, 0, "TRATAMIENTO DE DIARREA AGUDA", "60", 1, 0, 1, 1, "1"},
        {"S106", 1, 1, 0, "TRATAMIENTO DE INFECCIÓN RESPIRATORIA AGUDA", "65", 1, 0, 1, 1, "1"},
        {"S107", 1, 1, 0, "CURACIÓN DE HERIDAS", "25", 1, 0, 4, 1, "1"},
        {"S108", 1, 1, 0, "SUTURA DE HERIDA SIMPLE", "55", 1, 0, 4, 1, "1"},
        {"S201", 2, 1, 0, "GLUCEMIA", "20", 2, 0, 2, 1, "1"},
        {"S202", 2, 1, 0, "CREATININA EN SANGRE", "25", 2, 0, 2, 1, "2"},
        {"S203", 2, 1, 0, "EXAMEN GENERAL DE ORINA", "18", 2, 0, 2, 1, "1"},
        {"S204", 2, 1, 0, "GRUPO SANGUÍNEO Y FACTOR RH", "22", 2, 0, 2, 1, "2"},
        {"S301", 3, 1, 0, "RADIOGRAFÍA DE TÓRAX", "90", 3, 0, 3, 2, "2"},
        {"S302", 3, 1, 0, "ECOGRAFÍA OBSTÉTRICA", "120", 3, 0, 3, 2, "2"},
        {"S501", 5, 1, 0, "TRASLADO DE EMERGENCIA EN AMBULANCIA", "300", 5, 0, 4, 1, "1"},
    };
}

// Rows of TblRelPreMed: service code, medicine code, then 1 and 0, the FinId and PrgId of the
// source-1 services. Every service code here is one of PrestacionesFuente1 and every medicine code
// one of Medicamentos. S107 and the laboratory, imaging and transport services get no medicines.
Filas RelMedFuente1() {
    return {
        {"S101", "M01001", 1, 0}, {"S101", "M01003", 1, 0}, {"S102", "M01002", 1, 0}, {"S102", "M01005", 1, 0},
        {"S103", "M01009", 1, 0}, {"S103", "M01010", 1, 0}, {"S104", "M01016", 1, 0}, {"S104", "M01021", 1, 0},
        {"S105", "M01008", 1, 0}, {"S105", "M01025", 1, 0}, {"S106", "M01004", 1, 0}, {"S106", "M01006", 1, 0},
        {"S108", "M01021", 1, 0},
    };
}

// Supply links of the source-1 services, in the same four-value shape. A service may take several
// supplies: S104, S107 and S108 take two each.
Filas RelInsFuente1() {
    return {
        {"S104", "I02006", 1, 0}, {"S104", "I02018", 1, 0}, {"S107", "I02002", 1, 0}, {"S107", "I02009", 1, 0},
        {"S108", "I02011", 1, 0}, {"S108", "I02003", 1, 0}, {"S201", "I02017", 1, 0}, {"S501", "I02008", 1, 0},
    };
}

// Programme services: each row has FinId 2, PrgId ProgramaMuestra and a cost of "0", unlike the
// source-1 list. P2105 is the only one with PreSts 6.
Filas PrestacionesPrograma() {
    return {
        {"P2101", 1, 2, ProgramaMuestra, "CONTROL DE EMBARAZO DE ALTO RIESGO", "0", 1, 0, 1, 2, "1"},
        {"P2102", 1, 2, ProgramaMuestra, "SUPLEMENTACIÓN DE HIERRO EN GESTANTES", "0", 1, 0, 1, 1, "1"},
        {"P2103", 1, 2, ProgramaMuestra, "ATENCIÓN DEL RECIÉN NACIDO", "0", 1, 0, 1, 1, "1"},
        {"P2104", 1, 2, ProgramaMuestra, "CONTROL POSPARTO", "0", 1, 0, 1, 1, "1"},
        {"P2105", 1, 2, ProgramaMuestra, "ORIENTACIÓN EN LACTANCIA MATERNA", "0", 6, 0, 1, 1, "1"},
    };
}

// Diagnosis rows, code and name only. D009 also appears as a service of the sale-source
// prescription in the prescriptions sample.
Filas Diagnosticos() {
    return {
        {"D001", "INFECCIÓN RESPIRATORIA AGUDA ALTA"}, {"D002", "NEUMONÍA"}, {"D003", "DIARREA AGUDA SIN DESHIDRATACIÓN"},
        {"D004", "DIARREA AGUDA CON DESHIDRATACIÓN"}, {"D005", "PARASITOSIS INTESTINAL"}, {"D006", "ANEMIA FERROPÉNICA"},
        {"D007", "DESNUTRICIÓN AGUDA MODERADA"}, {"D008", "INFECCIÓN DE VÍAS URINARIAS"}, {"D009", "HIPERTENSIÓN ARTERIAL"},
        {"D010", "DIABETES MELLITUS TIPO 2"}, {"D011", "GASTRITIS AGUDA"}, {"D012", "DERMATITIS DE CONTACTO"},
        {"D013", "MICOSIS SUPERFICIAL"}, {"D014", "HERIDA CORTANTE"}, {"D015", "CONJUNTIVITIS AGUDA"},
        {"D016", "OTITIS MEDIA AGUDA"}, {"D017", "AMIGDALITIS AGUDA"}, {"D018", "ASMA BRONQUIAL"},
        {"D019", "EMBARAZO NORMAL"}, {"D020", "PARTO NORMAL"}, {"D021", "LUMBALGIA"}, {"D022", "CEFALEA TENSIONAL"},
        {"D023", "MALARIA NO COMPLICADA"}, {"D024", "QUEMADURA DE PRIMER GRADO"},
    };
}

// The network file fills five tables whose codes nest. An establishment's municipality code starts
// with its province code, which starts with its department code (10101, then 101, then 1). Each
// network's second value is its department. In every establishment row, the network and the
// municipality share one department, which is also the establishment code's first digit.
std::vector<FilasTabla> Redes() {
    return {
        {"TblEstablecimientos",
         {
             {"100101", "10101", "11", "CENTRO DE SALUD LAS PIEDRAS", "U", "1", "CS"},
             {"100102", "10101", "11", "PUESTO DE SALUD EL MIRADOR", "R", "1", "PS"},
             {"100201", "10102", "11", "CENTRO DE SALUD SAN ROQUE", "U", "1", "CS"},
             {"100301", "10201", "12", "HOSPITAL DE DISTRITO RÍO CLARO", "U", "2", "HD"},
             {"100302", "10201", "12", "PUESTO DE SALUD LOMA VERDE", "R", "1", "PS"},
             {"200101", "20101", "21", "HOSPITAL GENERAL DEL CENTRO", "U", "3", "HG"},
             {"200102", "20101", "21", "CENTRO DE SALUD SANTA ELENA", "U", "1", "CS"},
             {"200201", "20102", "21", "CENTRO DE SALUD SAN ANDRÉS", "R", "1", "CS"},
             {"200301", "20201", "22", "PUESTO DE SALUD LAS TRES CRUCES", "R", "1", "PS"},
             {"300101", "30101", "31", "CENTRO DE SALUD PUERTO ALEGRE", "U", "1", "CS"},
             {"300102", "30101", "31", "HOSPITAL DE DISTRITO PUERTO ALEGRE", "U", "2", "HD"},
             {"300201", "30102", "31", "PUESTO DE SALUD SANTA ROSA DEL LAGO", "R", "1", "PS"},
             {"300202", "30102", "32", "CENTRO DE SALUD SAN LUCAS", "R", "1", "CS"},
             {"300301", "30201", "32", "PUESTO DE SALUD AGUAS CALIENTES", "R", "1", "PS"},
         }},
        {"TblMunicipios",
         {
             {"10101", "101", "LAS PIEDRAS"}, {"10102", "101", "SAN ROQUE"}, {"10201", "102", "RÍO CLARO"},
             {"20101", "201", "SANTA ELENA"}, {"20102", "201", "SAN ANDRÉS"}, {"20201", "202", "LAS TRES CRUCES"},
             {"30101", "301", "PUERTO ALEGRE"}, {"30102", "301", "SANTA ROSA DEL LAGO"}, {"30201", "302", "AGUAS CALIENTES"},
         }},
        {"TblProvincias",
         {
             {"101", "1", "PROVINCIA ALTA"}, {"102", "1", "PROVINCIA DEL RÍO"}, {"201", "2", "PROVINCIA CENTRAL"},
             {"202", "2", "PROVINCIA DE LOS VALLES"}, {"301", "3", "PROVINCIA DEL LAGO"}, {"302", "3", "PROVINCIA ORIENTAL"},
         }},
        {"TblDepartamentos", {{"1", "DEPARTAMENTO NORTE", "DN"}, {"2", "DEPARTAMENTO CENTRAL", "DC"}, {"3", "DEPARTAMENTO SUR", "DS"}}},
        {"TblRedes",
         {
             {"11", "1", "RED NORTE I"}, {"12", "1", "RED NORTE II"}, {"21", "2", "RED CENTRAL URBANA"},
             {"22", "2", "RED CENTRAL RURAL"}, {"31", "3", "RED SUR LACUSTRE"}, {"32", "3", "RED SUR ORIENTAL"},
         }},
    };
}

// Equivalence rows: medicine code, maker, registration and brand name. A medicine code may appear
// in more than one row, as M01001 and M01004 do, and every code is one of Medicamentos.
Filas Equivalencias() {
    return {
        {"M01001", "LABORATORIOS ANDINOS S.A.", "RS-0101/2024", "FEBRILAN 500"},
        {"M01001", "INDUSTRIA FARMACÉUTICA DEL SUR", "RS-0102/2023", "TERMOL"},
        {"M01003", "LABORATORIOS ANDINOS S.A.", "RS-0103/2024", "DOLOFEN 400"},
        {"M01004", "QUÍMICA MEDICINAL DEL VALLE", "RS-0104/2022", "AMOXIVAL"},
        {"M01004", "INDUSTRIA FARMACÉUTICA DEL SUR", "RS-0105/2024", "BACTIMOX"},
        {"M01006", "QUÍMICA MEDICINAL DEL VALLE", "RS-0106/2023", "SULFATRIM"},
        {"M01007", "LABORATORIOS ANDINOS S.A.", "RS-0107/2022", "AMEBIZOL"},
        {"M01011", "FARMACÉUTICA CORDILLERA LTDA.", "RS-0108/2024", "GASTROPRAZ"},
        {"M01012", "FARMACÉUTICA CORDILLERA LTDA.", "RS-0109/2023", "ALERTAN"},
        {"M01013", "INDUSTRIA FARMACÉUTICA DEL SUR", "RS-0110/2024", "RESPIRAL"},
        {"M01014", "QUÍMICA MEDICINAL DEL VALLE", "RS-0111/2022", "PRESOTEN"},
        {"M01015", "FARMACÉUTICA CORDILLERA LTDA.", "RS-0112/2024", "GLUCONOR"},
        {"M01018", "LABORATORIOS ANDINOS S.A.", "RS-0113/2023", "CEFTRAL"},
        {"M01027", "INDUSTRIA FARMACÉUTICA DEL SUR", "RS-0114/2022", "MICOSTOP"},
    };
}

// Besides the questions, TblRespuestas holds the options of each RtaTip: two of kind 4 and three
// of kind 5. TblMonitoreos gives each monitoring set a kind, and TblMonitoreo lists its codes.
// Kind 1 sets hold supply codes, kind 2 service codes and kind 3 diagnosis codes.
std::vector<FilasTabla> Supervision() {
    // PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer. The quarter's supervision asks
    // the questions of InsId 1 and PtaTip 1: the physical counts (RtaTip 3, every quarter;
    // PtaNom a supply code, or "Suministro" for one drawn from the selection) and those of
    // the quarter's periods (1 quarterly, 2 half-yearly, 3 yearly), answered by typing a
    // number (RtaTip 1) or by choosing an option of their kind (RtaTip 4 and 5).
    return {
        {"TblPreguntas",
         {
             {"P01", 1, 1, "M01001", 1, 3, 1},
             {"P02", 1, 2, "M01004", 1, 3, 1},
             {"P03", 1, 3, "I02003", 1, 3, 1},
             {"P04", 1, 4, "Suministro", 1, 3, 1},
             {"P05", 1, 5, "¿El almacén cuenta con termómetro e higrómetro ambiental?", 1, 4, 1},
             {"P06", 1, 6, "¿Los suministros están ordenados por fecha de vencimiento?", 1, 4, 1},
             {"P07", 1, 7, "¿Se registran diariamente las salidas en el sistema?", 1, 4, 1},
             {"P08", 1, 8, "Número de recetas observadas en el trimestre", 1, 1, 1},
             {"P09", 1, 9, "Estado de conservación de la cadena de frío", 1, 5, 2},
             {"P10", 1, 10, "Estado de limpieza y orden del almacén", 1, 5, 2},
             {"P11", 1, 11, "¿Se cuenta con el inventario anual firmado por el responsable?", 1, 4, 3},
         }},
        {"TblRespuestas", {{1, 4, "SI"}, {2, 4, "NO"}, {3, 5, "BUENO"}, {4, 5, "REGULAR"}, {5, 5, "MALO"}}},
        {"TblMonitoreos",
         {{101, 1, "MEDICAMENTOS TRAZADORES"}, {102, 1, "INSUMOS DE ATENCIÓN DEL PARTO"}, {103, 2, "SERVICIOS DE SALUD MATERNA"},
          {104, 3, "ENFERMEDADES PREVALENTES DE LA INFANCIA"}}},
        {"TblMonitoreo",
         {{101, "M01001"}, {101, "M01004"}, {101, "M01008"}, {101, "M01009"}, {102, "I02006"}, {102, "I02018"},
          {102, "M01016"}, {103, "S103"}, {103, "S104"}, {104, "D001"}, {104, "D003"}, {104, "D004"}}},
    };
}

// Assembles the set in installation order, parameters first. Each entry gives file name, window
// key, kind, ActCod, ActNom, ActFch and its tables.
std::vector<Muestra> Construir() {
    std::vector<Muestra> r;
    // TblFinanciamiento's ids 1 to 3 are the FinId values used by the services lists and by the
    // prescriptions sample. TblProgramas holds ProgramaMuestra with the abbreviation PSMN, which
    // the programme file's name and prescription 4's PrgSgs also use.
    r.push_back({"Parametros.act", "AdmActPar", TipoActualizacion::Parametros, 60, "Parámetros", FechaParametros,
                 {
                     {"TblMovimientos", Movimientos()},
                     {"TblFinanciamiento", {{1, "ZEB", "ZEB"}, {2, "Programas", "PRG"}, {3, "Venta", "VTA"}}},
                     {"TblProgramas",
                      {{1, "PROGRAMA DE SALUD RURAL", "PSR", 2},
                       {2, "PROGRAMA DE CONTROL DE VECTORES", "PCV", 2},
                       {ProgramaMuestra, "PROGRAMA DE SALUD MATERNA Y NEONATAL", "PSMN", 3},
                       {22, "PROGRAMA DE NUTRICIÓN INFANTIL", "PNI", 3}}},
                     {"TblActualizaciones",
                      {{1, "Actualización de Medicamentos Esenciales", FechaMedicamentos},
                       {2, "Actualización de Insumos Esenciales", FechaInsumos},
                       {3, "Actualización de Reactivos Esenciales", FechaReactivos},
                       {4, "Actualización de Servicios", FechaServicios},
                       {6, "Actualización de Parámetros", FechaParametros},
                       {7, "Actualización de Redes de Salud", FechaRedes},
                       {8, "Actualización de Equivalencias", FechaEquivalencias},
                       {9, "Actualización de Diagnósticos", FechaDiagnosticos},
                       {10, "Actualización de Supervisión Automática", FechaSupervision}}},
                     {"TblCargos",
                      {{1, "DIRECTOR DEL ESTABLECIMIENTO"}, {2, "RESPONSABLE DE FARMACIA"}, {3, "AUXILIAR DE FARMACIA"},
                       {4, "JEFE DE ENFERMERÍA"}, {5, "MÉDICO DE PLANTA"}}},
                     {"TblProfesiones",
                      {{1, "MÉDICO"}, {2, "FARMACÉUTICO"}, {3, "ENFERMERA"}, {4, "ODONTÓLOGO"}, {5, "BIOQUÍMICO"},
                       {6, "TÉCNICO EN FARMACIA"}}},
                     {"TblBotiquines",
                      {{1, "BOTIQUÍN DE EMERGENCIAS", "BEM"}, {2, "BOTIQUÍN DE ATENCIÓN DEL PARTO", "BPA"},
                       {3, "BOTIQUÍN COMUNITARIO", "BCO"}}},
                     {"TblNiveles",
                      {{"0", "SIN NIVEL", "SN"}, {"1", "PRIMER NIVEL", "I"}, {"2", "SEGUNDO NIVEL", "II"}, {"3", "TERCER NIVEL", "III"}}},
                     {"TblProveedores",
                      {{1, "DISTRIBUIDORA FARMACÉUTICA DEL NORTE S.R.L.", "AV. LOS ÁLAMOS 120", "4411223", "4411224",
                        "ventas@dfnorte.example", "1"},
                       {2, "DROGUERÍA ALTIPLANO LTDA.", "CALLE COMERCIO 45", "4422331", "0", "pedidos@altiplano.example", "1"},
                       {3, "CENTRAL DE ABASTECIMIENTO REGIONAL", "AV. CIRCUNVALACIÓN 800", "3344556", "3344557",
                        "compras@carcentro.example", "2"},
                       {4, "IMPORTADORA MÉDICA DEL VALLE S.A.", "CALLE SUCRE 210", "3355667", "0", "info@imvalle.example", "2"},
                       {5, "DISTRIBUIDORA SUR FARMA", "AV. DEL LAGO 15", "2233445", "2233446", "contacto@surfarma.example", "3"},
                       {6, "INSUMOS HOSPITALARIOS DEL SUR", "CALLE PUERTO 77", "2244556", "0", "ventas@ihsur.example", "3"}}},
                 }});
    // Medicines, supplies and reagents each write a single table, under ActCod 1, 2 and 3.
    r.push_back({"MedicamentosEsenciales.act", "AdmActMed", TipoActualizacion::Medicamentos, 1, "Medicamentos Esenciales",
                 FechaMedicamentos, {{"TblMedicamentos", Medicamentos()}}});
    r.push_back({"InsumosEsenciales.act", "AdmActIns", TipoActualizacion::Insumos, 2, "Insumos Esenciales", FechaInsumos,
                 {{"TblInsumos", Insumos()}}});
    r.push_back({"ReactivosEsenciales.act", "AdmActRea", TipoActualizacion::Reactivos, 3, "Reactivos Esenciales",
                 FechaReactivos, {{"TblReactivos", Reactivos()}}});
    // Source-1 services also carry their groups and types, which GruCod and TipCod of
    // TblPrestaciones point to, plus both relation tables.
    r.push_back({"Servicios.act", "AdmActPre", TipoActualizacion::ServiciosFuente1, 40, "Servicios", FechaServicios,
                 {{"TblPrestaciones", PrestacionesFuente1()},
                  {"TblGrupos", {{1, "ATENCIÓN AMBULATORIA", "AMB"}, {2, "LABORATORIO", "LAB"}, {3, "IMAGENOLOGÍA", "IMG"},
                                 {4, "URGENCIAS", "URG"}, {5, "TRASLADOS", "TRA"}}},
                  {"TblTipos", {{1, "PRESTACIÓN GENERAL", "GEN"}, {2, "PRESTACIÓN ESPECIALIZADA", "ESP"}}},
                  {"TblRelPreMed", RelMedFuente1()},
                  {"TblRelPreIns", RelInsFuente1()}}});
    // Its ActCod is ProgramaMuestra itself. Its relation rows carry 2 and ProgramaMuestra where
    // source 1 has 1 and 0.
    r.push_back({"ServiciosPSMN.act", "AdmActPrp", TipoActualizacion::ServiciosPrograma, ProgramaMuestra, "Servicios PSMN",
                 FechaPrograma,
                 {{"TblPrestaciones", PrestacionesPrograma()},
                  {"TblRelPreMed",
                   {{"P2101", "M01009", 2, ProgramaMuestra}, {"P2102", "M01009", 2, ProgramaMuestra},
                    {"P2102", "M01010", 2, ProgramaMuestra}, {"P2103", "M01026", 2, ProgramaMuestra}}},
                  {"TblRelPreIns", {{"P2103", "I02018", 2, ProgramaMuestra}}}}});
    r.push_back({"Diagnosticos.act", "AdmActDia", TipoActualizacion::Diagnosticos, 9, "Diagnósticos", FechaDiagnosticos,
                 {{"TblDiagnosticos", Diagnosticos()}}});
    // The network and supervision builders already return whole table lists, so those lists are
    // passed as they stand.
    r.push_back({"RedesSalud.act", "AdmActRed", TipoActualizacion::Redes, 70, "Redes de Salud", FechaRedes, Redes()});
    r.push_back({"Equivalencias.act", "AdmActEqu", TipoActualizacion::Equivalencias, 8, "Equivalencias", FechaEquivalencias,
                 {{"TblEquivalencias", Equivalencias()}}});
    r.push_back({"Supervision.act", "AdmActSup", TipoActualizacion::Supervision, 10, "Supervisión Automática",
                 FechaSupervision, Supervision()});
    return r;
}

} // namespace

// Recreates the file, writes the TblActualizacion header and each table's rows, and with sinNivel
// drops the optional columns, all inside one transaction committed at the end. A table name absent
// from the layout of `tipo` throws std::invalid_argument, so Confirmar is not reached.
void EscribirArchivoActualizacion(const QString& ruta, TipoActualizacion tipo, int codigo, const QString& nombre,
                                  const QDate& fecha, const std::vector<FilasTabla>& tablas, bool sinNivel) {
    // The result is ignored, so a missing file is fine, and a leftover file never mixes its rows
    // with the new ones.
    QFile::remove(ruta);
    // Creates the empty tables of the update layout for this kind, which the header insert and the
    // row inserts below write into.
    CrearArchivoIntercambio(ruta, TipoArchivo::Actualizacion, tipo);
    Conexion c(ruta);
    Transaccion t(c);
    // Header row with ActCod, ActNom and ActFch bound to ?1, ?2 and ?3 in that order.
    c.Ejecutar(QStringLiteral("INSERT INTO TblActualizacion (ActCod, ActNom, ActFch) VALUES (?1, ?2, ?3)"),
               {codigo, nombre, fecha});
    const auto layout = TablasArchivo(TipoArchivo::Actualizacion, tipo);
    for (const auto& datos : tablas) {
        const TablaArchivo* tabla = nullptr;
        // The loop does not stop at a match, so if two layout entries shared a name, the last
        // would win.
        for (const auto& l : layout)
            if (l.nombre == datos.tabla) tabla = &l;
        if (!tabla) throw std::invalid_argument(("Tabla ajena al tipo de archivo: " + datos.tabla).toStdString());
        for (const auto& fila : datos.filas) {
            std::vector<std::pair<QString, QVariant>> valores;
            // Values go to columns by position and stop at the shorter of the two. A six-value row
            // against a seven-column layout fills the first six columns and leaves the seventh out
            // of the insert. Extra values are ignored, unlike EscribirBase, which throws on any
            // length mismatch.
            for (size_t i = 0; i < tabla->columnas.size() && static_cast<int>(i) < fila.size(); ++i) {
                const QString& col = tabla->columnas[i].nombre;
                // The skipped optional column still uses up its position in the row, so the values
                // after it keep lining up with their own columns.
                if (sinNivel && tabla->opcionales.contains(col)) continue;
                valores.emplace_back(col, fila[static_cast<int>(i)]);
            }
            c.Insertar(datos.tabla, valores);
        }
    }
    // Drops every optional column of every table in the layout, including tables that received no
    // rows. This runs after all inserts and before Confirmar.
    if (sinNivel)
        for (const auto& l : layout)
            for (const auto& col : l.opcionales)
                c.Ejecutar(QStringLiteral("ALTER TABLE ") + l.nombre + QStringLiteral(" DROP COLUMN ") + col);
    t.Confirmar();
}

// Built on the first call and kept for the rest of the run. A function-local static is initialised
// only once, even with concurrent first callers.
const std::vector<Muestra>& MuestrasActualizacion() {
    static const std::vector<Muestra> muestras = Construir();
    return muestras;
}

// Linear search in set order, returning the first sample with that key. An unknown key throws
// std::invalid_argument naming it.
const Muestra& MuestraPorClave(const QString& clave) {
    for (const auto& m : MuestrasActualizacion())
        if (m.clave == clave) return m;
    throw std::invalid_argument(("No hay muestra para " + clave).toStdString());
}

// mkpath makes the folder and any missing parents, and its result is ignored. Each sample is
// written in set order with sinNivel left false, replacing a file of the same name. An exception
// from one write stops the loop, leaving the earlier files on disk.
QStringList EscribirMuestrasActualizacion(const QString& carpeta) {
    QDir().mkpath(carpeta);
    QStringList r;
    for (const auto& m : MuestrasActualizacion()) {
        const QString ruta = QDir(carpeta).filePath(m.archivo);
        EscribirArchivoActualizacion(ruta, m.tipo, m.codigo, m.nombre, m.fecha, m.tablas);
        r << ruta;
    }
    // Paths come back in the same order as MuestrasActualizacion.
    return r;
}

} // namespace pluva::muestras
