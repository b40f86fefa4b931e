<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>ImportDialog</name>
    <message>
        <source>Импорт из текстового файла</source>
        <translation>Import from a Text File</translation>
    </message>
    <message>
        <source>Если текстовый файл содержит только строки вида: X разделитель Y, то такой файл можно импортировать в таблицу исходных данных системы &quot;Fitora&quot;.</source>
        <translation>If a text file contains only lines of the form: X separator Y, it can be imported into the data table of the &quot;Fitora&quot; system.</translation>
    </message>
    <message>
        <source>Выбор разделителя между X и Y</source>
        <translation>Separator between X and Y</translation>
    </message>
    <message>
        <source>Знак абзаца</source>
        <translation>Line break</translation>
    </message>
    <message>
        <source>Знак табуляции</source>
        <translation>Tab character</translation>
    </message>
    <message>
        <source>Точка с запятой</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Другой знак</source>
        <translation>Other character</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ИМПОРТ ФАЙЛА: %1</source>
        <translation>IMPORTING FILE: %1</translation>
    </message>
    <message>
        <source>ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ</source>
        <translation>FILE IMPORT COMPLETED WITH ERRORS</translation>
    </message>
    <message>
        <source>В процессе импорта нераспознаны и пропущены строки файла в количестве равном = %1</source>
        <translation>Unrecognised lines of the file skipped during the import, count = %1</translation>
    </message>
    <message>
        <source> СОБЫТИЕ: В файле %1 не прочитано ни одной пары чисел X и Y.</source>
        <translation> EVENT: Not a single pair of numbers X and Y was read from the file %1.</translation>
    </message>
    <message>
        <source> СОБЫТИЕ: В файле %1 прочитано пар чисел X и Y: %2, а таблица содержит не меньше 3 точек.</source>
        <extracomment>%1 is the file&apos;s name, %2 the number of pairs read.</extracomment>
        <translation> EVENT: Pairs of numbers X and Y read from the file %1: %2, but a table holds at least 3 points.</translation>
    </message>
    <message>
        <source> ДЕЙСТВИЕ: Импорт отменен, таблица не изменена.</source>
        <translation> ACTION: Import cancelled, the table is unchanged.</translation>
    </message>
    <message>
        <source>УСПЕШНОЕ ЗАВЕРШЕНИЕ ИМПОРТА ФАЙЛА</source>
        <translation>FILE IMPORT COMPLETED SUCCESSFULLY</translation>
    </message>
    <message>
        <source>Import Table Definition Function files (*.txt)</source>
        <translation>Import Table Definition Function files (*.txt)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Data files (*.dat)</source>
        <translation>Data files (*.dat)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>ЗАГРУЗКА ФАЙЛА: %1</source>
        <translation>LOADING FILE: %1</translation>
    </message>
    <message>
        <source>ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ</source>
        <translation>FILE NOT LOADED. ABNORMAL TERMINATION OF THE OPERATION</translation>
    </message>
    <message>
        <source>ЗАГРУЖЕНЫ НЕ ВСЕ ТОЧКИ (X,Y).  ПРИЧИНА: Некорректны строки файла в количестве = %1</source>
        <translation>NOT ALL POINTS (X,Y) WERE LOADED.  REASON: Invalid lines in the file, count = %1</translation>
    </message>
    <message>
        <source>ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = %1</source>
        <translation>ERRORS FOUND IN THE TEXT OF X OR Y VALUES.  Total number of errors = %1</translation>
    </message>
    <message>
        <source>УСПЕШНОЕ ЗАВЕРШЕНИЕ ЗАГРУЗКИ ФАЙЛА</source>
        <translation>FILE LOAD COMPLETED SUCCESSFULLY</translation>
    </message>
    <message>
        <source>ОПЕРАЦИЯ ЗАГРУЗКИ ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ</source>
        <translation>FILE LOAD COMPLETED WITH ERRORS</translation>
    </message>
    <message>
        <source>СОХРАНИТЬ КАК ...</source>
        <translation>SAVE AS ...</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ ФАЙЛА: %1</source>
        <translation>SAVING FILE: %1</translation>
    </message>
    <message>
        <source>СОБЫТИЕ: В табличной функции менее ТРЕХ точек.ДЕЙСТВИЕ: Отмена операции сохранения.</source>
        <translation>EVENT: The table function has fewer than THREE points. ACTION: The save is cancelled.</translation>
    </message>
    <message>
        <source>ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ</source>
        <translation>FILE SAVE COMPLETED WITH ERRORS</translation>
    </message>
    <message>
        <source>УСПЕШНОЕ ЗАВЕРШЕНИЕ СОХРАНЕНИЯ ФАЙЛА</source>
        <translation>FILE SAVE COMPLETED SUCCESSFULLY</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Table Definition Function files (*.tf1)</source>
        <translation>Table Definition Function files (*.tf1)</translation>
    </message>
    <message>
        <source>Table-Definition Function files (*.tf1)</source>
        <translation>Table Definition Function files (*.tf1)</translation>
    </message>
</context>
<context>
    <name>TableEditor</name>
    <message>
        <source>Вставлены из буфера обмена строки в количестве = %1</source>
        <translation>Rows pasted from the clipboard, count = %1</translation>
    </message>
    <message>
        <source>ОБНАРУЖЕНЫ ОШИБКИ В ТЕКСТЕ ЗНАЧЕНИЙ X ИЛИ Y.  Общее число ошибок = %1</source>
        <translation>ERRORS FOUND IN THE TEXT OF X OR Y VALUES.  Total number of errors = %1</translation>
    </message>
    <message>
        <source>ОТМЕНА ДОБАВЛЕНИЯ ТОЧКИ. Массив уже максимальный (%1 точек)</source>
        <translation>POINT NOT ADDED. The table is already at its maximum (%1 points)</translation>
    </message>
    <message>
        <source>№ Точки</source>
        <translation>Point No.</translation>
    </message>
    <message>
        <source> X </source>
        <translation> X </translation>
    </message>
    <message>
        <source> Y </source>
        <translation> Y </translation>
    </message>
    <message>
        <source> СОБЫТИЕ: Текст: %1<byte value="xd"/>
 Невозможно преобразовать в цифру.<byte value="xd"/>
 ДЕЙСТВИЕ: Вернем старое значение.</source>
        <extracomment>%1 is the text typed into the cell.</extracomment>
        <translation> EVENT: Text: %1<byte value="xd"/>
 Cannot be converted to a number.<byte value="xd"/>
 ACTION: The old value is restored.</translation>
    </message>
    <message>
        <source>Добавлена точка в НАЧАЛО таблицы</source>
        <translation>Added a point at the START of the table</translation>
    </message>
    <message>
        <source>Добавлена точка в КОНЕЦ таблицы</source>
        <translation>Added a point at the END of the table</translation>
    </message>
    <message>
        <source>Добавлена копия точки с аргументом X = %1</source>
        <translation>Added a copy of the point with argument X = %1</translation>
    </message>
    <message>
        <source>ОТМЕНА УДАЛЕНИЯ ТОЧКИ. Массив уже минимальный</source>
        <translation>POINT NOT DELETED. The table is already at its minimum</translation>
    </message>
    <message>
        <source>Удалена точка с аргументом X = %1</source>
        <translation>Deleted the point with argument X = %1</translation>
    </message>
    <message>
        <source>ТАБЛИЧНАЯ ФУНКЦИЯ ОТСОРТИРОВАНА ПО ВОЗРАСТАНИЮ АРГУМЕНТА</source>
        <translation>TABLE FUNCTION SORTED BY ASCENDING ARGUMENT</translation>
    </message>
</context>
<context>
    <name>TableGridDelegate</name>
    <message>
        <source>Ячейка таблицы</source>
        <translation>Table cell</translation>
    </message>
</context>
<context>
    <name>UnreadValues</name>
    <message>
        <source>ФАЙЛ: %1<byte value="xd"/>
БЫЛ ЗАГРУЖЕН С ОШИБКАМИ<byte value="xd"/>
Нераспознанных значений в таблице: %2 (будут записаны как НОЛЬ)<byte value="xd"/>
Пропущенных при загрузке строк файла: %3 (будут потеряны)<byte value="xd"/>
ПЕРЕЗАПИСАТЬ ЭТОТ ФАЙЛ ?</source>
        <extracomment>%1 is the file&apos;s name, %2 the number of unread values, %3 the number of skipped lines.</extracomment>
        <translation>FILE: %1<byte value="xd"/>
WAS LOADED WITH ERRORS<byte value="xd"/>
Unrecognised values in the table: %2 (will be written as ZERO)<byte value="xd"/>
File lines skipped on loading: %3 (will be lost)<byte value="xd"/>
OVERWRITE THIS FILE ?</translation>
    </message>
</context>
</TS>
