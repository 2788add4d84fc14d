// Resource numbers of the YWQZ9 editor: its form, pages and dialogs, their controls, and the
// messages between the pages and the view.
#pragma once

#include "platform/winconst.h"

// Dialog numbers have to differ from one another, because a template is found by its number. The
// zoneplate and user-data-word dialogs have numbers far from this run, 280 and 277.
#define IDD_YWQZ9_FORM      1489  // the view's form
#define IDD_YWQZ9_SIGNAL    1490
#define IDD_YWQZ9_PICTURE   1491
#define IDD_YWQZ9_VIDEO     1492
#define IDD_YWQZ9_STATUS    1493
#define IDD_YWQZ9_ANC       1497
#define IDD_YWQZ9_TIMECODE  1498
#define IDD_YWQZ9_AUDIO     1499
#define IDD_YWQZ9_ZONEPLATE 280

// Buttons of the form (the tab control is 1008, "Apply" 3).
#define IDC_YWQZ9_OK     1652
#define IDC_YWQZ9_CANCEL 1653

// ---- Signal page ----
#define IDC_YS_GENERATOR        1423
#define IDC_YS_CONVERTER        1424
// 1399 returns on the zoneplate dialog and on the ANC, Timecode and Audio pages. A control number
// only has to be unique within its own dialog, so look a control up through the page that owns it.
#define IDC_YS_OUTPUT_MODE      1399
#define IDC_YS_SIGNAL_LABEL     1739
#define IDC_YS_SIGNAL           1175
#define IDC_YS_FORMAT           1174
#define IDC_YS_SECONDARY_LABEL  1916
#define IDC_YS_SECONDARY        1657
#define IDC_YS_SAMPLE_LABEL     1752
#define IDC_YS_SAMPLE           1751
#define IDC_YS_ALPHA_LABEL      1908
#define IDC_YS_ALPHA            1909
#define IDC_YS_TRIGGER          1441
#define IDC_YS_DUAL_HD_LABEL    1910
#define IDC_YS_DUAL_HD          1617
#define IDC_YS_REFERENCE_LABEL  2010
#define IDC_YS_REFERENCE        2009
#define IDC_YS_LINES            1178
// On this page the two timing spins are numbered two below their edits: 1176 for 1178 and 1177 for
// 1179.
#define IDC_YS_LINES_SPIN       1176
#define IDC_YS_DELAY            1179
#define IDC_YS_DELAY_SPIN       1177
#define IDC_YS_PAYLOAD_ENABLE   1901
#define IDC_YS_PAYLOAD_DISABLE  1902
#define IDC_YS_ZONEPLATE_BUTTON 1851

// ---- Zoneplate dialog ----
// Edits of the twelve values in their order, each followed by its spin.
#define IDC_ZP_AMPLITUDE       1397
#define IDC_ZP_AMPLITUDE_SPIN  1655
#define IDC_ZP_FREQUENCY       1881
#define IDC_ZP_FREQUENCY_SPIN  1882
#define IDC_ZP_FREQUENCY_UNIT  1883
#define IDC_ZP_FREQUENCY_LABEL 1884
// The spins of these nine rows have no names of their own, so the odd numbers from 1853 to 1869
// are taken as well. For KY, k = 3 gives edit 1858 and spin 1859.
#define IDC_ZP_KX              1852  // KX .. KT: edit 1852 + 2k, spin 1853 + 2k (k = 0..8)
#define IDC_ZP_KX2             1854
#define IDC_ZP_KXY             1856
#define IDC_ZP_KY              1858
#define IDC_ZP_KY2             1860
#define IDC_ZP_K               1862
#define IDC_ZP_KXT             1864
#define IDC_ZP_KYT             1866
#define IDC_ZP_KT              1868
// Outside the run above: k = 9 would give 1870, but this edit is 1871, which is why its spin has a
// name.
#define IDC_ZP_KT2             1871
#define IDC_ZP_KT2_SPIN        1872
#define IDC_ZP_Y_ON            1689
#define IDC_ZP_Y_OFF           1690
#define IDC_ZP_CB_ON           1875
#define IDC_ZP_CB_OFF          1876
#define IDC_ZP_CR_ON           1877
#define IDC_ZP_CR_OFF          1878
#define IDC_ZP_Y_LABEL         1934
#define IDC_ZP_CB_LABEL        1935
#define IDC_ZP_CR_LABEL        1936
#define IDC_ZP_SHAPE           1399
#define IDC_ZP_TRESET_ENABLE   1879
#define IDC_ZP_TRESET_DISABLE  1880
// 1441 is also the trigger list of the Signal page and the mode list of the Audio page.
#define IDC_ZP_SAVE_SLOT       1441
#define IDC_ZP_SAVE            1886
#define IDC_ZP_APPLY           1918
#define IDC_ZP_APPLY_TRESET    1919
#define IDC_ZP_NAME            1887

// ---- PageEditMessages (page -> view) and PageRefreshMessages (view -> page) ----
#define WM_YWQZ9_FORMAT            1754
#define WM_YWQZ9_SIGNAL            1756
#define WM_YWQZ9_VERTICAL_DELAY    1757
#define WM_YWQZ9_HORIZONTAL_DELAY  1758
#define WM_YWQZ9_MODE              1761
#define WM_YWQZ9_BLACK             1762
#define WM_YWQZ9_MOVE_HORIZONTAL   1763
#define WM_YWQZ9_MOVE_VERTICAL     1764
#define WM_YWQZ9_MOVE_PERIOD       1765
#define WM_YWQZ9_MOVE_RANDOM       1766
#define WM_YWQZ9_VIDEO_Y           1767
#define WM_YWQZ9_VIDEO_PB          1768
#define WM_YWQZ9_VIDEO_PR          1769
#define WM_YWQZ9_OPERATION         1770
#define WM_YWQZ9_TRIGGER           1771
#define WM_YWQZ9_SAMPLE_STRUCTURE  1772
#define WM_YWQZ9_ANC_DID           1773
#define WM_YWQZ9_ANC_SDID          1774
#define WM_YWQZ9_ANC_DATA_COUNT    1775
#define WM_YWQZ9_ANC_CHECKSUM      1776
#define WM_YWQZ9_ANC_LINE          1777
#define WM_YWQZ9_ANC_SAMPLE        1778
#define WM_YWQZ9_ANC_CHECKSUM_AUTO 1779
#define WM_YWQZ9_ANC_WORDS         1780
#define WM_YWQZ9_ANC_VIDEO_CHANNEL 1781
#define WM_YWQZ9_ANC_OUTPUT_MODE   1782
#define WM_YWQZ9_ANC_PARITY        1783
#define WM_YWQZ9_ANC_INSERT        1784
#define WM_YWQZ9_ANC_CLEAR_WORDS   1785
#define WM_YWQZ9_TIMECODE_SOURCE   1786
#define WM_YWQZ9_TIMECODE_OFFSET   1787
#define WM_YWQZ9_LTC               1788
#define WM_YWQZ9_ATC_VITC          1789
#define WM_YWQZ9_TIMECODE_INIT     1790
#define WM_YWQZ9_DROP_FRAME        1791
#define WM_YWQZ9_TIMECODE_SET      1792
#define WM_YWQZ9_ANC_LOCATION      1793
// The numbers have gaps, here 1795 and further on 1802 and 1806 to 1810, and they do not follow
// the order of the pages. Check a new message against the whole list.
#define WM_YWQZ9_SELECT_ZONEPLATE  1794
#define WM_YWQZ9_AUDIO_STATE       1796
#define WM_YWQZ9_AUDIO_SAMPLING    1797
#define WM_YWQZ9_AUDIO_FREQUENCY   1798
#define WM_YWQZ9_AUDIO_AMPLITUDE   1799
#define WM_YWQZ9_AUDIO_CLICK       1800
#define WM_YWQZ9_AUDIO_MODE        1801
#define WM_YWQZ9_PAYLOAD_ID        1803
#define WM_YWQZ9_ALPHA             1804
#define WM_YWQZ9_DUAL_HD           1805
#define WM_YWQZ9_AUDIO_ORIGIN      1811
#define WM_YWQZ9_AV_TIMING         1812
#define WM_YWQZ9_EDGE_FILTER       1813
#define WM_YWQZ9_TIMING_REFERENCE  1814
// Stands apart from the run that ends at 1814, although it belongs with the other ANC messages.
#define WM_YWQZ9_ANC_FIELD         1881

// ---- Status page ----
#define IDC_YST_PLL            1725
#define IDC_YST_DDS            1744
#define IDC_YST_Y_CRC          1732
#define IDC_YST_C_CRC          1726
#define IDC_YST_TEMPERATURE    1727
#define IDC_YST_FPGA           1742
// The four monitor texts are not numbered in order (1729, 1741, 1746, 1743), so they cannot be
// reached by adding an index to the first.
#define IDC_YST_MON1           1729
#define IDC_YST_MON2           1741
#define IDC_YST_MON3           1746
#define IDC_YST_MON4           1743
#define IDC_YST_OPERATION      1735
#define IDC_YST_INPUT_LABEL    1736
#define IDC_YST_INPUT          1737
#define IDC_YST_OUTPUT         1738
#define IDC_YST_UPDATE         1733
#define IDC_YST_CLEAR_CRC      1734

// ---- Video page ----
#define IDC_YV_Y_ON           1226
#define IDC_YV_Y_OFF          1227
#define IDC_YV_CB_ON          1691
#define IDC_YV_CB_OFF         1692
#define IDC_YV_CR_ON          1693
#define IDC_YV_CR_OFF         1694
#define IDC_YV_AV_ON          1925
#define IDC_YV_AV_OFF         1926
#define IDC_YV_EDGE_ON        2006
#define IDC_YV_EDGE_OFF       2007
#define IDC_YV_Y_LABEL        1922
#define IDC_YV_CB_LABEL       1921
#define IDC_YV_CR_LABEL       1920
#define IDC_YV_AV_LABEL       1937
#define IDC_YV_EDGE_LABEL     2008

// ---- ANC Payload page ----
#define IDC_YA_DID              1397
#define IDC_YA_DID_SPIN         1655
#define IDC_YA_SDID             1761
#define IDC_YA_SDID_SPIN        1762
#define IDC_YA_SDID_LABEL       1929
#define IDC_YA_CHECKSUM         1767
#define IDC_YA_CHECKSUM_SPIN    1768
#define IDC_YA_CHECKSUM_AUTO    1771
#define IDC_YA_CHECKSUM_MANUAL  1772
// The two line edits are neighbours, but their spins are 1760 and 1904, so each spin has to be
// addressed by its own name.
#define IDC_YA_FIELD1           1623
#define IDC_YA_FIELD1_SPIN      1760
#define IDC_YA_FIELD2           1624
#define IDC_YA_FIELD2_SPIN      1904
#define IDC_YA_FIELD2_LABEL     1905
#define IDC_YA_OFFSET           1175
#define IDC_YA_OFFSET_SPIN      1766
#define IDC_YA_FIELD            1399
#define IDC_YA_FIELD_LABEL      1938
#define IDC_YA_PARITY_MANUAL    1816
#define IDC_YA_PARITY_AUTO      1817
#define IDC_YA_OUTPUT_DISABLE   1813
#define IDC_YA_OUTPUT_CONTINUOUS 1814
#define IDC_YA_OUTPUT_SINGLE    1815
#define IDC_YA_INSERT           1819
#define IDC_YA_LUMA             1811
#define IDC_YA_CHROMA           1812
#define IDC_YA_LINK_GROUP       1907
// The link buttons and their group box have numbers of their own, so code can reach the whole
// block, caption included.
#define IDC_YA_LINK_FIRST       1849
#define IDC_YA_LINK_SECOND      1850
#define IDC_YA_CLEAR_UDW        1818
#define IDC_YA_EDIT_UDW         1753

// ---- User-data-word dialog ----
#define IDD_YWQZ9_UDW           277
#define IDC_UDW_GRID            1397
#define IDC_UDW_COUNT           1757
#define IDC_UDW_COUNT_SPIN      1758
// Row r is 1831 + r for r = 0 to 15. The column heading follows at 1847, so the run has no room
// for a seventeenth row.
#define IDC_UDW_ROW_FIRST       1831  // row labels 1831 .. 1846
#define IDC_UDW_COLUMNS         1847
// Equal to the Status page's "Clear CRC Errors" button; the two sit in different dialogs.
#define IDC_UDW_RESET           1734
#define IDC_UDW_IMPORT          1809
#define IDC_UDW_EXPORT          1810

// ---- Timecode page ----
#define IDC_YT_SOURCE          1399
#define IDC_YT_INITIAL         1397
// The number just below the first row label of the user-data-word dialog, but used on another
// page.
#define IDC_YT_INITIAL_GROUP   1830
#define IDC_YT_SET             1820
#define IDC_YT_OFFSET          1828
#define IDC_YT_OFFSET_LABEL    1829
#define IDC_YT_LTC_ON          1821
#define IDC_YT_LTC_OFF         1822
#define IDC_YT_VITC_ON         1823
#define IDC_YT_VITC_OFF        1824
#define IDC_YT_DROP_ON         1825
#define IDC_YT_DROP_OFF        1826
#define IDC_YT_DROP_GROUP      1923

// ---- Embedded Audio page ----
#define IDC_YE_GROUP           1399
#define IDC_YE_ENABLE          1205
#define IDC_YE_DISABLE         1206
#define IDC_YE_SAMPLING        1212
#define IDC_YE_SAMPLING_LABEL  1257
// Channel c (0 to 3) is this number plus c, and AudioPage creates the radios that way, so the four
// numbers have to stay consecutive.
#define IDC_YE_CHANNEL1        1207  // channel radios 1207 .. 1210
#define IDC_YE_CHANNEL_GROUP   1221
#define IDC_YE_FREQUENCY       1213
#define IDC_YE_FREQUENCY_SPIN  1897
#define IDC_YE_FREQUENCY_LABEL 1259
#define IDC_YE_FREQUENCY_UNIT  1898
#define IDC_YE_AMPLITUDE       1214
#define IDC_YE_AMPLITUDE_SPIN  1215
#define IDC_YE_AMPLITUDE_LABEL 1260
#define IDC_YE_AMPLITUDE_UNIT  1224
#define IDC_YE_CLICK           1097
#define IDC_YE_CLICK_LABEL     1261
#define IDC_YE_MODE            1441
#define IDC_YE_MODE_LABEL      1900
#define IDC_YE_ORIGIN          1397
#define IDC_YE_ORIGIN_LABEL    1924
