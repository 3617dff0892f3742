<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ColumnEdit</name>
    <message>
        <source>ColumnEdit</source>
        <translation>列编辑</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>插入文本</translation>
    </message>
    <message>
        <source>Insert Num</source>
        <translation>插入数字</translation>
    </message>
    <message>
        <source>Initial value:</source>
        <translation>初始值：</translation>
    </message>
    <message>
        <source>increment:</source>
        <translation>增量：</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>prefix string:</source>
        <translation>前缀字符串：</translation>
    </message>
    <message>
        <source>suffix string</source>
        <translation>后缀字符串</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Decimal </source>
        <translation>十进制 </translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Octal </source>
        <translation>八进制 </translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Align Width</source>
        <translation>对齐宽度</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Zero Pad At Head</source>
        <translation>头部补零</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>When the increment is negative, it can only be in decimal mode !</source>
        <translation>增量为负数时，只能使用十进制模式！</translation>
    </message>
</context>
<context>
    <name>OutputSelectLines</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>start line num error (num must be &gt;=1)</source>
        <translation>起始行号错误（行号必须 &gt;=1）</translation>
    </message>
    <message>
        <source>end line num error</source>
        <translation>结束行号错误</translation>
    </message>
    <message>
        <source>the maximum number of lines to the clipboard is 30000 !</source>
        <translation>复制到剪贴板的最大行数为 30000 ！</translation>
    </message>
    <message>
        <source>please select output filepath !</source>
        <translation>请选择输出文件路径！</translation>
    </message>
    <message>
        <source>Save Result As New File ...</source>
        <translation>将结果另存为新文件 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>exceed max</source>
        <translation>超出上限</translation>
    </message>
    <message>
        <source>The maximum limit is 30000 lines!</source>
        <translation>最多只能选择 30000 行！</translation>
    </message>
</context>
<context>
    <name>OutputSelectLinesClass</name>
    <message>
        <source>OutputSelectLines</source>
        <translation>输出选中行</translation>
    </message>
    <message>
        <source>Output lines to file</source>
        <translation>输出行到文件</translation>
    </message>
    <message>
        <source>Start line num:</source>
        <translation>起始行号：</translation>
    </message>
    <message>
        <source>End line num:</source>
        <translation>结束行号：</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>输出文件：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select Lines</source>
        <translation>选择行</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>复制到剪贴板</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
